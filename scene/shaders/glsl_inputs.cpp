/*
 * Annotates a generated shader by reading its own text back. Each line that declares an attribute
 * or uniform is picked out, its name is matched against the names the generator uses, and the
 * resulting comment is spliced in below the version line. The state supplies the values and, for
 * environment colours, the name, so it must be the one the shader was generated from.
 */
#include "scene/shaders/glsl_inputs.h"

#include "platform/programmer_error.h"
#include "scene/shaders/glsl_source.h"

namespace {

std::string vec4Literal(const Colour& colour) {
    return "vec4(" + glslFloat(colour.red) + ", " + glslFloat(colour.green) + ", " + glslFloat(colour.blue) + ", " +
           glslFloat(colour.alpha) + ")";
}

// What a declared input is, and the value this square gave it where the
// program sets it from the square: " = vec4(...);  the colour glColor4f gave".
std::string described(const ShaderState& state, const std::string& name) {
    if (name == glslAttributeNames[positionAttribute]) {
        return ";  the corner, as glVertex2i gives it, in the square's own units";
    }
    if (name == glslAttributeNames[normalAttribute]) {
        return ";  the corner's normal, as glNormal3f gives it";
    }
    if (name == modelViewProjectionUniform) {
        return ";  the projection times the modelview (the square's place)";
    }
    if (name == primaryColourUniform) {
        return " = " + vec4Literal(state.value.primary) + ";  the colour glColor4f gave";
    }
    for (int unit = 0; unit < 2; ++unit) {
        const std::string number = std::to_string(unit);
        // Relies on texCoord1Attribute directly following texCoord0Attribute in the enum.
        if (name == glslAttributeNames[texCoord0Attribute + unit]) {
            return ";  unit " + number + "'s texture coordinates";
        }
        if (name == textureUniforms[unit]) {
            return " = " + number + ";  texture unit " + number + ", its texture bound";
        }
        // The null test comes first because a std::string must not be compared with a null
        // pointer. Where only unit 1 reads its colour, unit 0 gives null here and "Cc" is matched
        // on the second pass.
        const char* environment = environmentUniform(state, unit);
        if (environment != nullptr && name == environment) {
            return " = " + vec4Literal(state.value.unit[unit].environment) + ";  unit " + number +
                   "'s GL_TEXTURE_ENV_COLOR";
        }
    }
    LAYERFOLD_ASSERT(false, "every input the generator declares is described");
    // If the assertion lets execution go on, the declaration is still listed, closed by a plain
    // semicolon.
    return ";";
}

// The comment: one line per attribute and uniform the shader declares, in
// its order; in the fragment shader, a combining unit's scales.
std::string inputsComment(const ShaderState& state, const std::string& shader, bool fragment) {
    std::string comment = "// What this shader takes, and what this square gave it:\n";
    for (std::string::size_type start = 0; start < shader.size();) {
        std::string::size_type end = shader.find('\n', start);
        if (end == std::string::npos) {
            end = shader.size();
        }
        const std::string line = shader.substr(start, end - start);
        start = end + 1;
        // Matches only at the start of a line, so indented code is passed over. An empty line
        // fails this test, which keeps back() below from being called on it.
        const bool declaration = line.rfind("attribute ", 0) == 0 || line.rfind("uniform ", 0) == 0;
        if (!declaration || line.back() != ';') {
            continue;
        }
        // The semicolon comes off because described() puts it back after any value: "uniform
        // sampler2D texture1;" gives the name "texture1" and is listed as "uniform sampler2D
        // texture1 = 1;" and its explanation.
        const std::string declared = line.substr(0, line.size() - 1);
        comment += "//   " + declared + described(state, declared.substr(declared.rfind(' ') + 1)) + "\n";
    }
    // Scales have no declaration for the scan above to find, so they are taken from the state.
    for (int unit = 0; fragment && unit < 2; ++unit) {
        const UnitSetting& setting = state.value.unit[unit];
        if (setting.on && setting.combine) {
            comment += "//   unit " + std::to_string(unit) + "'s GL_RGB_SCALE " + glslFloat(setting.combiner.rgbScale) +
                       " and GL_ALPHA_SCALE " + glslFloat(setting.combiner.alphaScale) + ", written into the code\n";
        }
    }
    return comment;
}

// `shader` with `comment` after its first line, the #version line.
std::string afterVersion(const std::string& shader, const std::string& comment) {
    const std::string::size_type lineEnd = shader.find('\n');
    LAYERFOLD_ASSERT(shader.rfind("#version ", 0) == 0 && lineEnd != std::string::npos,
                     "a generated shader opens with its #version line");
    // The version line keeps its newline and the comment ends with its own, so the rest of the
    // shader starts on a fresh line.
    return shader.substr(0, lineEnd + 1) + comment + shader.substr(lineEnd + 1);
}

}  // namespace

GlslProgram exportedGlsl(const ShaderState& state, GlslDialect dialect) {
    const GlslProgram program = generateGlsl(state, dialect);
    return {afterVersion(program.vertex, inputsComment(state, program.vertex, false)),
            afterVersion(program.fragment, inputsComment(state, program.fragment, true))};
}
