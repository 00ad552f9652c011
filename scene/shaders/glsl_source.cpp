/*
 * Builds the text that opens a shader from the square's state, and turns floats into GLSL
 * literals. The version line goes first, then one comment line describing both units and the
 * lighting, then the precision statements where the dialect and stage call for them.
 */
#include "scene/shaders/glsl_source.h"

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "text/float_literal.h"

namespace {

const char* textureKind(const ShaderState& state, int unit) {
    return state.rgbaTexture[unit] ? "RGBA texture" : "RGB texture";
}

// The cast drops any fraction, so 2.0 reads "x2"; this text goes only into the describing comment.
std::string scaleText(float scale) { return "x" + std::to_string(static_cast<int>(scale)); }

std::string unitDescription(const ShaderState& state, int unit) {
    const UnitSetting& setting = state.value.unit[unit];
    std::string text = "unit " + std::to_string(unit) + ": ";
    // Leaves before the tables are indexed, since a unit's mode and function rows are -1 until
    // set.
    if (!setting.on) {
        return text + "off";
    }
    if (!setting.combine) {
        return text + textureModeTable[setting.mode].name + ", " + textureKind(state, unit);
    }
    const CombinerSetting& combiner = setting.combiner;
    const CombineFunction& rgbFunction = combineFunctionTable[combiner.rgbFunction];
    // GL_DOT3_RGBA takes no alpha function.
    const char* alphaFunction =
        rgbFunction.colourIntoAlpha ? "the dot product" : combineFunctionTable[combiner.alphaFunction].name;
    return text + "GL_COMBINE " + rgbFunction.name + " " + scaleText(combiner.rgbScale) + ", alpha " + alphaFunction +
           " " + scaleText(combiner.alphaScale) + ", " + textureKind(state, unit);
}

}  // namespace

std::string glslOpening(const ShaderState& state, GlslDialect dialect, GlslStage stage) {
    std::string text = dialect == GlslDialect::desktop110 ? "#version 110\n" : "#version 100\n";
    text += "// " + unitDescription(state, 0) + "; " + unitDescription(state, 1) + "; " +
            (state.value.lit ? "lit" : "unlit") + "\n";
    // GLSL ES 1.00 gives floats no default precision in a fragment shader, so one must be stated
    // before any float is declared. The macro is defined only where fragment shaders support
    // highp; elsewhere floats fall back to mediump and the sampler keeps its default.
    if (dialect == GlslDialect::es100 && stage == GlslStage::fragment) {
        text +=
            "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
            "precision highp float;\n"
            "#else\n"
            "precision mediump float;\n"
            "#endif\n"
            // A sampler's default in a fragment shader is lowp, and a driver
            // may round texels to it: Mesa's are then one step off in places.
            "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
            "precision highp sampler2D;\n"
            "#endif\n";
    }
    return text;
}

// The decimal point matters: a bare "2" is an int, which GLSL ES 1.00 does not convert to float.
std::string glslFloat(float value) {
    char text[floatLiteralCapacity];
    writeFloatLiteral(value, text);
    return text;
}
