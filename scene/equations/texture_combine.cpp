/*
 * Works the texture combiner on the CPU, giving the colour a unit passes on for one set of source
 * colours. A setting names its functions by row in the table, not by GL value, and
 * combineFunctionIndex turns one into the other. From such a setting applyCombiner picks the
 * arguments by source and operand, runs the rows' RGB and alpha functions on them, then scales and
 * clamps. Results stay unclamped until that last step, so a function may return values below 0 or
 * above 1.
 */
#include "scene/equations/texture_combine.h"

#include "platform/programmer_error.h"
#include "scene/equations/table_row.h"

#include <algorithm>

namespace {

float clamped(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The unused parameters give these functions one signature, so each fits both eachChannel's
// template argument and the table's alpha pointer.
float replaced(float arg0, float, float) { return arg0; }
float modulated(float arg0, float arg1, float) { return arg0 * arg1; }
float added(float arg0, float arg1, float) { return arg0 + arg1; }
float addedSigned(float arg0, float arg1, float) { return arg0 + arg1 - 0.5f; }
// Arg2 is the weight of Arg0: with 0.8, 0.4 and 0.25 the result is 0.8*0.25 + 0.4*0.75 = 0.5.
float interpolated(float arg0, float arg1, float arg2) { return arg0 * arg2 + arg1 * (1.0f - arg2); }
float subtracted(float arg0, float arg1, float) { return arg0 - arg1; }

// Taking the channel function as a template argument leaves a plain three-colour function whose
// address the table can hold. The alpha of 0 is a filler that applyCombiner never reads.
template <CombineChannelFunction channel>
Colour eachChannel(const Colour& arg0, const Colour& arg1, const Colour& arg2) {
    return {channel(arg0.red, arg1.red, arg2.red), channel(arg0.green, arg1.green, arg2.green),
            channel(arg0.blue, arg1.blue, arg2.blue), 0.0f};
}

// 4*dot(Arg0 - 0.5, Arg1 - 0.5) into every channel.
Colour dotProduct(const Colour& arg0, const Colour& arg1, const Colour&) {
    // Each product is at most 0.25 in size, so the result runs from -3 to 3: two white arguments
    // give 4*0.75 = 3, which is later clamped to 1.
    const float dot = 4.0f * ((arg0.red - 0.5f) * (arg1.red - 0.5f) + (arg0.green - 0.5f) * (arg1.green - 0.5f) +
                              (arg0.blue - 0.5f) * (arg1.blue - 0.5f));
    return {dot, dot, dot, 0.0f};
}

// Returns a reference into `sources`, so it must not outlive that object.
const Colour& sourceColour(CombineSource source, const CombineSourceColours& sources) {
    // In CombineSource's order.
    const Colour* const bySource[] = {&sources.texture, &sources.constant, &sources.primary, &sources.previous};
    return *bySource[static_cast<int>(source)];
}

float oneMinus(float value) { return 1.0f - value; }

// An RGB argument: the source's colour, its complement, or its alpha (or
// the alpha's complement) in every channel.
Colour colourArgument(CombineSource source, CombineOperand operand, const CombineSourceColours& sources) {
    const Colour& colour = sourceColour(source, sources);
    // In CombineOperand's order.
    const Colour operands[] = {
        colour,
        {oneMinus(colour.red), oneMinus(colour.green), oneMinus(colour.blue), colour.alpha},
        {colour.alpha, colour.alpha, colour.alpha, colour.alpha},
        {oneMinus(colour.alpha), oneMinus(colour.alpha), oneMinus(colour.alpha), colour.alpha},
    };
    // The enumerator is the index, so a change to CombineOperand's order must be made in this
    // array too.
    return operands[static_cast<int>(operand)];
}

// An alpha argument has only the source's alpha: the colour operands read
// it as the alpha ones do.
float alphaArgument(CombineSource source, CombineOperand operand, const CombineSourceColours& sources) {
    // For a source alpha of 0.25, either complement operand gives 0.75 and the other two give
    // 0.25.
    const float alpha = sourceColour(source, sources).alpha;
    const bool complement = operand == CombineOperand::oneMinusColour || operand == CombineOperand::oneMinusAlpha;
    return complement ? oneMinus(alpha) : alpha;
}

}  // namespace

// The dot products' GLSL scales each argument to [-1, 1] as the fixed
// pipeline does, which rounds apart from 4*dot(Arg0 - 0.5, Arg1 - 0.5).
constexpr CombineFunction combineFunctionTable[combineFunctionCount] = {
    {GL_REPLACE, "GL_REPLACE", "REPLACE", "C0", eachChannel<replaced>, replaced, false, false, "Arg0", false, false},
    {GL_MODULATE, "GL_MODULATE", "MODULATE", "C0*Ct1", eachChannel<modulated>, modulated, false, false, "Arg0*Arg1",
     false, false},
    {GL_ADD, "GL_ADD", "ADD", "C0 + Ct1", eachChannel<added>, added, false, false, "Arg0 + Arg1", true, false},
    {GL_ADD_SIGNED_ARB, "GL_ADD_SIGNED", "ADD SIGNED", "C0 + Ct1 - 0.5", eachChannel<addedSigned>, addedSigned,
     false, false, "Arg0 + Arg1 + -0.5", true, false},
    {GL_INTERPOLATE_ARB, "GL_INTERPOLATE", "INTERPOLATE", "C0*Ac + Ct1*(1 - Ac)", eachChannel<interpolated>,
     interpolated, true, false, "Arg0*Arg2 + Arg1*(1.0 - Arg2)", false, false},
    {GL_SUBTRACT_ARB, "GL_SUBTRACT", "SUBTRACT", "C0 - Ct1", eachChannel<subtracted>, subtracted, false, false,
     "Arg0 - Arg1", true, false},
    {GL_DOT3_RGB_ARB, "GL_DOT3_RGB", "DOT3 RGB", "4*dot(C0 - 0.5, Ct1 - 0.5)", dotProduct, nullptr, false, false,
     "vec4(dot((Arg0*2.0 + -1.0).rgb, (Arg1*2.0 + -1.0).rgb))", true, true},
    {GL_DOT3_RGBA_ARB, "GL_DOT3_RGBA", "DOT3 RGBA", "4*dot(C0 - 0.5, Ct1 - 0.5)", dotProduct, nullptr, false, true,
     "vec4(dot((Arg0*2.0 + -1.0).rgb, (Arg1*2.0 + -1.0).rgb))", true, true},
};
// Rows left out of the initializer would be zero-filled at the end of the array, so a nonzero last
// value shows that none is missing.
static_assert(combineFunctionTable[combineFunctionCount - 1].value != 0, "a row for every function");

int combineFunctionIndex(GLint function) { return rowWithValue(combineFunctionTable, function); }

Colour applyCombiner(const CombinerSetting& setting, const CombineSourceColours& sources) {
    LAYERFOLD_ASSERT(setting.rgbFunction >= 0 && setting.rgbFunction < combineFunctionCount,
                     "an RGB function of the table");
    // This must hold even when the RGB function supplies the alpha itself: the dot product rows
    // have no alpha function and cannot be named here.
    LAYERFOLD_ASSERT(setting.alphaFunction >= 0 && setting.alphaFunction < combineFunctionCount &&
                         combineFunctionTable[setting.alphaFunction].alpha != nullptr,
                     "an alpha function of the table");
    const CombineFunction& rgbFunction = combineFunctionTable[setting.rgbFunction];
    Colour rgbArgument[3];
    float alphaArguments[3];
    // All three arguments are worked whatever the function reads, so even an unread one needs a
    // valid source and operand.
    for (int argument = 0; argument < 3; ++argument) {
        rgbArgument[argument] = colourArgument(setting.rgbSource[argument], setting.rgbOperand[argument], sources);
        alphaArguments[argument] =
            alphaArgument(setting.alphaSource[argument], setting.alphaOperand[argument], sources);
    }
    const Colour rgb = rgbFunction.colour(rgbArgument[0], rgbArgument[1], rgbArgument[2]);
    // The dot product goes into alpha before the RGB scale: a dot of 0.5 with RGB scale 2 and
    // alpha scale 1 gives RGB 1 and alpha 0.5.
    const float alpha = rgbFunction.colourIntoAlpha
                            ? rgb.red
                            : combineFunctionTable[setting.alphaFunction].alpha(alphaArguments[0], alphaArguments[1],
                                                                                 alphaArguments[2]);
    return {clamped(rgb.red * setting.rgbScale), clamped(rgb.green * setting.rgbScale),
            clamped(rgb.blue * setting.rgbScale), clamped(alpha * setting.alphaScale)};
}

// `function` is stored unchecked, so a -1 from combineFunctionIndex is caught only by
// applyCombiner's assertion.
CombinerSetting combineViewSetting(int function, float scale) {
    CombinerSetting setting;
    setting.rgbFunction = function;
    // The alpha sources and operands are not set below and keep CombinerSetting's own defaults.
    setting.alphaFunction = combineFunctionIndex(GL_MODULATE);
    setting.rgbSource[0] = CombineSource::previous;
    setting.rgbSource[1] = CombineSource::texture;
    setting.rgbSource[2] = CombineSource::constant;
    setting.rgbOperand[0] = CombineOperand::colour;
    setting.rgbOperand[1] = CombineOperand::colour;
    setting.rgbOperand[2] = CombineOperand::alpha;
    setting.rgbScale = scale;
    setting.alphaScale = combineAlphaScale;
    return setting;
}
