// The combiner in general and a square's value worked unit by unit, against
// values worked out by hand: each source and operand, each function with
// its scales and clamps, and which unit reads what.
#include "scene/equations/agreement.h"
#include "scene/equations/square_equations.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "support/lighting_model.h"

#include <gtest/gtest.h>

namespace {

using Source = CombineSource;
using Operand = CombineOperand;

void expectColour(const Colour& actual, const Colour& expected) {
    EXPECT_NEAR(actual.red, expected.red, 1e-6f) << actual;
    EXPECT_NEAR(actual.green, expected.green, 1e-6f) << actual;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-6f) << actual;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-6f) << actual;
}

// A different colour in every source, so a wrong source shows.
const CombineSourceColours sources{
    {0.5f, 0.25f, 1.0f, 0.75f},  // texture
    {0.2f, 0.4f, 0.6f, 0.3f},    // constant
    {0.8f, 0.6f, 0.1f, 0.9f},    // primary colour
    {0.1f, 0.3f, 0.5f, 0.4f},    // previous
};

int function(GLint value) { return combineFunctionIndex(value); }

// GL_REPLACE of Arg0 in both RGB and alpha, from one source.
CombinerSetting replacing(Source source, Operand rgbOperand, Operand alphaOperand) {
    CombinerSetting setting;
    setting.rgbFunction = setting.alphaFunction = function(GL_REPLACE);
    setting.rgbSource[0] = setting.alphaSource[0] = source;
    setting.rgbOperand[0] = rgbOperand;
    setting.alphaOperand[0] = alphaOperand;
    return setting;
}

TEST(Combiner, EachSourceThroughEachOperand) {
    const struct {
        Source source;
        Operand rgbOperand;
        Operand alphaOperand;
        Colour expected;
    } rows[] = {
        {Source::texture, Operand::colour, Operand::alpha, {0.5f, 0.25f, 1.0f, 0.75f}},
        {Source::texture, Operand::oneMinusColour, Operand::oneMinusAlpha, {0.5f, 0.75f, 0.0f, 0.25f}},
        {Source::texture, Operand::alpha, Operand::alpha, {0.75f, 0.75f, 0.75f, 0.75f}},
        {Source::texture, Operand::oneMinusAlpha, Operand::oneMinusAlpha, {0.25f, 0.25f, 0.25f, 0.25f}},
        {Source::constant, Operand::colour, Operand::alpha, {0.2f, 0.4f, 0.6f, 0.3f}},
        {Source::constant, Operand::oneMinusColour, Operand::oneMinusAlpha, {0.8f, 0.6f, 0.4f, 0.7f}},
        {Source::constant, Operand::alpha, Operand::alpha, {0.3f, 0.3f, 0.3f, 0.3f}},
        {Source::constant, Operand::oneMinusAlpha, Operand::alpha, {0.7f, 0.7f, 0.7f, 0.3f}},
        {Source::primaryColour, Operand::colour, Operand::alpha, {0.8f, 0.6f, 0.1f, 0.9f}},
        {Source::primaryColour, Operand::oneMinusColour, Operand::oneMinusAlpha, {0.2f, 0.4f, 0.9f, 0.1f}},
        {Source::primaryColour, Operand::alpha, Operand::oneMinusAlpha, {0.9f, 0.9f, 0.9f, 0.1f}},
        {Source::primaryColour, Operand::oneMinusAlpha, Operand::alpha, {0.1f, 0.1f, 0.1f, 0.9f}},
        {Source::previous, Operand::colour, Operand::alpha, {0.1f, 0.3f, 0.5f, 0.4f}},
        {Source::previous, Operand::oneMinusColour, Operand::oneMinusAlpha, {0.9f, 0.7f, 0.5f, 0.6f}},
        {Source::previous, Operand::alpha, Operand::alpha, {0.4f, 0.4f, 0.4f, 0.4f}},
        {Source::previous, Operand::oneMinusAlpha, Operand::oneMinusAlpha, {0.6f, 0.6f, 0.6f, 0.6f}},
        // An alpha argument has only the alpha: the colour operands read it too.
        {Source::previous, Operand::colour, Operand::colour, {0.1f, 0.3f, 0.5f, 0.4f}},
        {Source::constant, Operand::colour, Operand::oneMinusColour, {0.2f, 0.4f, 0.6f, 0.7f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "source " << static_cast<int>(row.source) << ", operands "
                                          << static_cast<int>(row.rgbOperand) << " / "
                                          << static_cast<int>(row.alphaOperand));
        expectColour(applyCombiner(replacing(row.source, row.rgbOperand, row.alphaOperand), sources), row.expected);
    }
}

// Arg0 the primary colour, Arg1 the texture, Arg2 the constant, all colour;
// alpha from the same sources' alphas.
CombinerSetting threeSources(GLint rgbFunction, float rgbScale, GLint alphaFunction, float alphaScale) {
    CombinerSetting setting;
    setting.rgbFunction = function(rgbFunction);
    setting.alphaFunction = function(alphaFunction);
    const Source order[3] = {Source::primaryColour, Source::texture, Source::constant};
    for (int argument = 0; argument < 3; ++argument) {
        setting.rgbSource[argument] = setting.alphaSource[argument] = order[argument];
        setting.rgbOperand[argument] = Operand::colour;
        setting.alphaOperand[argument] = Operand::alpha;
    }
    setting.rgbScale = rgbScale;
    setting.alphaScale = alphaScale;
    return setting;
}

TEST(Combiner, EachFunctionOfItsArgumentsScaledAndClamped) {
    // Arg0 (0.8, 0.6, 0.1; 0.9), Arg1 (0.5, 0.25, 1; 0.75), Arg2 (0.2, 0.4, 0.6; 0.3); each
    // function unscaled, then with RGB and alpha scaled by `scale` and held at 1.
    const struct {
        GLint rgbFunction;
        GLint alphaFunction;
        Colour unscaled;
        float scale;
        Colour scaled;
    } rows[] = {
        {GL_REPLACE, GL_REPLACE, {0.8f, 0.6f, 0.1f, 0.9f}, 2.0f, {1.0f, 1.0f, 0.2f, 1.0f}},
        // 0.8*0.5, 0.6*0.25, 0.1*1; alpha 0.9*0.75.
        {GL_MODULATE, GL_MODULATE, {0.4f, 0.15f, 0.1f, 0.675f}, 2.0f, {0.8f, 0.3f, 0.2f, 1.0f}},
        // 1.3, 0.85, 1.1; alpha 1.65.
        {GL_ADD, GL_ADD, {1.0f, 0.85f, 1.0f, 1.0f}, 4.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        // 0.8, 0.35, 0.6; alpha 1.15.
        {GL_ADD_SIGNED_ARB, GL_ADD_SIGNED_ARB, {0.8f, 0.35f, 0.6f, 1.0f}, 2.0f, {1.0f, 0.7f, 1.0f, 1.0f}},
        // Arg0*Arg2 + Arg1*(1 - Arg2), channel by channel: 0.16 + 0.4, 0.24 + 0.15, 0.06 + 0.4;
        // alpha 0.27 + 0.525.
        {GL_INTERPOLATE_ARB, GL_INTERPOLATE_ARB, {0.56f, 0.39f, 0.46f, 0.795f}, 2.0f, {1.0f, 0.78f, 0.92f, 1.0f}},
        // 0.3, 0.35, -0.9 held at 0; alpha 0.15.
        {GL_SUBTRACT_ARB, GL_SUBTRACT_ARB, {0.3f, 0.35f, 0.0f, 0.15f}, 4.0f, {1.0f, 1.0f, 0.0f, 0.6f}},
        // 4*((0.3)(0) + (0.1)(-0.25) + (-0.4)(0.5)) = -0.9, held at 0; alpha stays its own.
        {GL_DOT3_RGB_ARB, GL_MODULATE, {0.0f, 0.0f, 0.0f, 0.675f}, 4.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
        {GL_DOT3_RGBA_ARB, GL_MODULATE, {0.0f, 0.0f, 0.0f, 0.0f}, 4.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << combineFunctionTable[function(row.rgbFunction)].name << ", alpha "
                                          << combineFunctionTable[function(row.alphaFunction)].name);
        expectColour(applyCombiner(threeSources(row.rgbFunction, 1.0f, row.alphaFunction, 1.0f), sources),
                     row.unscaled);
        SCOPED_TRACE(::testing::Message() << "scaled by " << row.scale);
        expectColour(applyCombiner(threeSources(row.rgbFunction, row.scale, row.alphaFunction, row.scale), sources),
                     row.scaled);
    }
}

TEST(Combiner, Dot3RgbaPutsTheUnscaledDotProductIntoAlphaScaledByTheAlphaScale) {
    // Arg0 = Arg1 = the constant (0.2, 0.4, 0.6): 4*(0.09 + 0.01 + 0.01) = 0.44.
    const struct {
        GLint rgbFunction;
        float rgbScale;
        float alphaScale;
        Colour expected;
    } rows[] = {
        {GL_DOT3_RGBA_ARB, 1.0f, 1.0f, {0.44f, 0.44f, 0.44f, 0.44f}},
        {GL_DOT3_RGBA_ARB, 2.0f, 1.0f, {0.88f, 0.88f, 0.88f, 0.44f}},
        {GL_DOT3_RGBA_ARB, 4.0f, 2.0f, {1.0f, 1.0f, 1.0f, 0.88f}},
        {GL_DOT3_RGBA_ARB, 1.0f, 4.0f, {0.44f, 0.44f, 0.44f, 1.0f}},
        // DOT3_RGB leaves alpha to the alpha function: GL_SUBTRACT of 0.3 and 0.75, held at 0.
        {GL_DOT3_RGB_ARB, 2.0f, 1.0f, {0.88f, 0.88f, 0.88f, 0.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << combineFunctionTable[function(row.rgbFunction)].name << " x"
                                          << row.rgbScale << ", alpha x" << row.alphaScale);
        CombinerSetting setting = threeSources(row.rgbFunction, row.rgbScale, GL_SUBTRACT_ARB, row.alphaScale);
        setting.rgbSource[0] = setting.rgbSource[1] = setting.alphaSource[0] = Source::constant;
        expectColour(applyCombiner(setting, sources), row.expected);
    }
}

TEST(Combiner, TheCombineViewsSetting) {
    const CombinerSetting setting = combineViewSetting(function(GL_INTERPOLATE_ARB), 2.0f);
    EXPECT_EQ(setting.rgbFunction, function(GL_INTERPOLATE_ARB));
    EXPECT_EQ(setting.alphaFunction, function(GL_MODULATE));
    const Source rgbSources[3] = {Source::previous, Source::texture, Source::constant};
    const Operand rgbOperands[3] = {Operand::colour, Operand::colour, Operand::alpha};
    const Source alphaSources[3] = {Source::texture, Source::previous, Source::constant};
    for (int argument = 0; argument < 3; ++argument) {
        EXPECT_EQ(setting.rgbSource[argument], rgbSources[argument]) << "Arg" << argument;
        EXPECT_EQ(setting.rgbOperand[argument], rgbOperands[argument]) << "Arg" << argument;
        EXPECT_EQ(setting.alphaSource[argument], alphaSources[argument]) << "Arg" << argument;
        EXPECT_EQ(setting.alphaOperand[argument], Operand::alpha) << "Arg" << argument;
    }
    EXPECT_EQ(setting.rgbScale, 2.0f);
    EXPECT_EQ(setting.alphaScale, 1.0f);
}

UnitSetting inMode(GLint mode, const Colour& environment = {0.0f, 0.0f, 0.0f, 0.0f}) {
    UnitSetting unit;
    unit.on = true;
    unit.mode = textureModeIndex(mode);
    unit.environment = environment;
    return unit;
}

UnitSetting combining(const CombinerSetting& combiner, const Colour& environment) {
    UnitSetting unit;
    unit.on = true;
    unit.combine = true;
    unit.combiner = combiner;
    unit.environment = environment;
    return unit;
}

const SquareInputs inputs{{0.8f, 0.6f, 0.4f, 0.5f}, {{0.5f, 0.5f, 0.25f}, {0.25f, 1.0f, 0.5f, 0.5f, true}}};

TEST(SquareValue, EachUnitWorksOnTheOneBeforeIt) {
    const CombinerSetting primaryOnly =
        replacing(Source::primaryColour, Operand::colour, Operand::alpha);
    const CombinerSetting previousMinusTexture = [] {
        CombinerSetting setting = replacing(Source::previous, Operand::colour, Operand::alpha);
        setting.rgbFunction = function(GL_SUBTRACT_ARB);
        setting.rgbSource[1] = Source::texture;
        return setting;
    }();
    const CombinerSetting constantAlphaTimesTwo = [] {
        CombinerSetting setting = replacing(Source::constant, Operand::alpha, Operand::alpha);
        setting.rgbScale = 2.0f;
        return setting;
    }();
    const Colour orange{1.0f, 0.5f, 0.0f, 0.25f};
    const UnitSetting off;
    const struct {
        const char* name;
        UnitSetting unit0, unit1;
        Colour unit0Result, result;
    } rows[] = {
        // Cf*Ct0 = (0.4, 0.3, 0.1), A = Af; unit 1 off passes it on.
        {"modulate, then off", inMode(GL_MODULATE), off, {0.4f, 0.3f, 0.1f, 0.5f}, {0.4f, 0.3f, 0.1f, 0.5f}},
        // Unit 0 off passes Cf; unit 1 adds Ct1 to it, A = Af*At1.
        {"off, then add", off, inMode(GL_ADD), {0.8f, 0.6f, 0.4f, 0.5f}, {1.0f, 1.0f, 0.9f, 0.25f}},
        // Unit 0's own environment colour: C0 = Cf*(1 - Ct0) + Cc0*Ct0.
        {"blend on orange, then off", inMode(GL_BLEND, orange), off, {0.9f, 0.55f, 0.3f, 0.5f},
         {0.9f, 0.55f, 0.3f, 0.5f}},
        // The primary colour at unit 1 is Cf, not C0.
        {"modulate, then the primary colour", inMode(GL_MODULATE), combining(primaryOnly, orange),
         {0.4f, 0.3f, 0.1f, 0.5f}, {0.8f, 0.6f, 0.4f, 0.5f}},
        // Previous at unit 1 is C0 (Ct0 by GL_REPLACE): (0.5, 0.5, 0.25) - Ct1, A = A0 = Af.
        {"replace, then previous minus texture", inMode(GL_REPLACE), combining(previousMinusTexture, orange),
         {0.5f, 0.5f, 0.25f, 0.5f}, {0.25f, 0.0f, 0.0f, 0.5f}},
        // Previous at unit 0 is Cf: Cf - Ct0 = (0.3, 0.1, 0.15).
        {"previous minus texture, then off", combining(previousMinusTexture, orange), off,
         {0.3f, 0.1f, 0.15f, 0.5f}, {0.3f, 0.1f, 0.15f, 0.5f}},
        // Unit 1's constant is its own environment colour: 2*Ac = 0.5, alpha unscaled.
        {"modulate, then twice the constant's alpha", inMode(GL_MODULATE), combining(constantAlphaTimesTwo, orange),
         {0.4f, 0.3f, 0.1f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.25f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SquareValue value;
        value.unit[0] = row.unit0;
        value.unit[1] = row.unit1;
        const SquareResult worked = evaluateSquare(value, inputs);
        expectColour(worked.unit0, row.unit0Result);
        expectColour(worked.final, row.result);
    }
}

TEST(SquareValue, TheAgreementAllowsForTheTexelsOfTheUnitsThatAreOn) {
    // C = Cf*Ct1 with unit 0 off: Cf and Ct1 = 0.5 each read back within
    // half a step h, so C may reach (0.5 + h)^2, one frame step on top.
    constexpr float step = 1.0f / 255.0f;
    constexpr float h = step / 2;
    SquareValue value;
    value.unit[1] = inMode(GL_MODULATE);
    const SquareInputs halves{{0.5f, 0.5f, 0.5f, 1.0f}, {{1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}}};
    const Agreement agreement = judgeAgreement(evaluateSquare, value, halves, {0.25f, 0.25f, 0.25f}, FrameSteps{});
    EXPECT_NEAR(agreement.worked.final.red, 0.25f, 1e-6f);
    EXPECT_NEAR(agreement.tolerance.red, h + h * h + step, 1e-6f) << "Ct1's rounding counts, Ct0's does not";
    EXPECT_TRUE(agreement.agrees);
}

}  // namespace
