/*
 * Decides when two states can share one generated program, and joins the vertex and fragment
 * writers into that program. The comparison goes from the lit flag down through each unit to its
 * combiner arguments and ignores settings the generated text would not depend on. A difference it
 * missed would draw a square with another state's equations.
 */
#include "scene/shaders/glsl_program.h"

#include "scene/equations/texture_combine.h"
#include "scene/shaders/glsl_fragment.h"
#include "scene/shaders/glsl_source.h"

namespace {

bool sameArguments(const CombineFunction& function, const CombineSource (&sourcesA)[3],
                   const CombineOperand (&operandsA)[3], const CombineSource (&sourcesB)[3],
                   const CombineOperand (&operandsB)[3]) {
    // An argument the function never reads may differ freely. The caller has already found both
    // functions equal, so one function answers for both sides.
    for (int argument = 0; argument < 3; ++argument) {
        if (functionReadsArgument(function, argument) &&
            (sourcesA[argument] != sourcesB[argument] || operandsA[argument] != operandsB[argument])) {
            return false;
        }
    }
    return true;
}

bool sameCombiner(const CombinerSetting& a, const CombinerSetting& b) {
    if (a.rgbFunction != b.rgbFunction || a.rgbScale != b.rgbScale || a.alphaScale != b.alphaScale) {
        return false;
    }
    // The functions match by now, so a's row serves b too; it must be a valid row of the table.
    const CombineFunction& rgbFunction = combineFunctionTable[a.rgbFunction];
    if (!sameArguments(rgbFunction, a.rgbSource, a.rgbOperand, b.rgbSource, b.rgbOperand)) {
        return false;
    }
    // The dot product fills alpha as well, so the alpha function and its arguments are not
    // compared, nor is the table indexed with an alpha row that may still be -1. The alpha scale
    // still counts and was compared above.
    if (rgbFunction.colourIntoAlpha) {
        return true;
    }
    return a.alphaFunction == b.alphaFunction &&
           sameArguments(combineFunctionTable[a.alphaFunction], a.alphaSource, a.alphaOperand, b.alphaSource,
                         b.alphaOperand);
}

bool sameUnit(const ShaderState& a, const ShaderState& b, int unit) {
    const UnitSetting& first = a.value.unit[unit];
    const UnitSetting& second = b.value.unit[unit];
    if (first.on != second.on) {
        return false;
    }
    // Two units that are off match whatever modes or combiners they still hold.
    if (!first.on) {
        return true;
    }
    if (first.combine != second.combine || a.rgbaTexture[unit] != b.rgbaTexture[unit]) {
        return false;
    }
    return first.combine ? sameCombiner(first.combiner, second.combiner) : first.mode == second.mode;
}

}  // namespace

bool sameProgram(const ShaderState& a, const ShaderState& b) {
    return a.value.lit == b.value.lit && sameUnit(a, b, 0) && sameUnit(a, b, 1);
}

GlslProgram generateGlsl(const ShaderState& state, GlslDialect dialect) {
    return {vertexShader(state, dialect), fragmentShader(state, dialect)};
}

const char* environmentUniform(const ShaderState& state, int unit) {
    if (!unitReadsEnvironment(state, unit)) {
        return nullptr;
    }
    // With two units, 1 - unit is the other one. If unit 1 alone reads a colour it gets "Cc", not
    // "Cc1", so a renderer has to ask for the name per state.
    if (unitReadsEnvironment(state, 1 - unit)) {
        return unit == 0 ? "Cc0" : "Cc1";
    }
    return "Cc";
}

std::vector<std::string> fragmentEquationLines(const ShaderState& state) { return unitEquationLines(state); }
