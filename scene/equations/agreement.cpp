#include "scene/equations/agreement.h"

#include "scene/inspector_readout.h"
#include "scene/equations/texture_combine.h"

#include <algorithm>
#include <cmath>

namespace {

// A value read back lies within half a step of what the pipeline had:
// llvmpipe rounds a colour to the frame's nearest step (measured over 2000
// evenly spread colours, none came back further than half a step).
constexpr float inputRounding = 0.5f;
// The pixel's own rounding is half a step; a driver that works the equation
// in fixed point rounds once more inside it, so a whole step.
constexpr float frameRounding = 1.0f;
// The bound's own float arithmetic, far below any step.
constexpr float arithmeticSlack = 1e-5f;

// An input the inspector read back, and the range the pipeline's value lies in.
struct ReadInput {
    float* value;
    float low;
    float high;
};

float& channelOf(Colour& colour, int channel) {
    switch (channel) {
    case 0: return colour.red;
    case 1: return colour.green;
    case 2: return colour.blue;
    default: return colour.alpha;
    }
}

void addRead(ReadInput* inputs, int& count, float& value, float step) {
    const float spread = inputRounding * step;
    inputs[count++] = {&value, std::max(0.0f, value - spread), std::min(1.0f, value + spread)};
}

void addTexel(ReadInput* inputs, int& count, Texel& texel, const FrameSteps& steps) {
    addRead(inputs, count, texel.red, steps.red);
    addRead(inputs, count, texel.green, steps.green);
    addRead(inputs, count, texel.blue, steps.blue);
    // An RGBA texel's alpha is read back as the red channel.
    if (texel.hasAlpha) {
        addRead(inputs, count, texel.alpha, steps.red);
    }
}

}  // namespace

SquareResult squareEquations(const ViewSquare& square, const SquareInputs& inputs) {
    const int unit0Mode = square.kind == ViewSquare::Kind::preview ? textureModeIndex(GL_MODULATE) : square.unit0Mode;
    const GLenum unit0 = static_cast<GLenum>(textureModeTable[unit0Mode].value);
    SquareResult worked;
    worked.unit0 = applyTextureMode(unit0, inputs.fragment, inputs.texel[0], inputs.environment);
    worked.final = worked.unit0;
    if (square.kind == ViewSquare::Kind::combineSquare) {
        const Colour constant{inputs.environment.red, inputs.environment.green, inputs.environment.blue,
                              inputs.environment.alpha};
        worked.final = applyCombine(square.combineFunction, combineScales[square.combineScale], worked.unit0,
                                    inputs.texel[1], constant);
    } else if (hasSecondUnit(square)) {
        const GLenum unit1 = static_cast<GLenum>(textureModeTable[square.unit1Mode].value);
        worked.final = applyTextureMode(unit1, worked.unit0, inputs.texel[1], inputs.environment);
    }
    return worked;
}

bool withinTolerance(float expected, float value, float tolerance) {
    return std::fabs(expected - value) <= tolerance + arithmeticSlack;
}

Agreement judgeAgreement(SquareEquations equations, const ViewSquare& square, const SquareInputs& inputs,
                         const Texel& pixel, const FrameSteps& steps) {
    Agreement agreement;
    agreement.worked = equations(square, inputs);

    SquareInputs corner = inputs;
    ReadInput read[11];
    int readCount = 0;
    addRead(read, readCount, corner.fragment.red, steps.red);
    addRead(read, readCount, corner.fragment.green, steps.green);
    addRead(read, readCount, corner.fragment.blue, steps.blue);
    addTexel(read, readCount, corner.texel[0], steps);
    if (hasSecondUnit(square)) {
        addTexel(read, readCount, corner.texel[1], steps);
    }

    // Every equation, the others held, is affine in any one input, then
    // scaled and clamped: monotone in each input, so its least and greatest
    // value over the inputs' ranges lie at the ranges' corners.
    Colour low = agreement.worked.final;
    Colour high = agreement.worked.final;
    for (unsigned pick = 0; pick < (1u << readCount); ++pick) {
        for (int input = 0; input < readCount; ++input) {
            *read[input].value = (pick >> input) & 1u ? read[input].high : read[input].low;
        }
        Colour result = equations(square, corner).final;
        for (int channel = 0; channel < 4; ++channel) {
            channelOf(low, channel) = std::min(channelOf(low, channel), channelOf(result, channel));
            channelOf(high, channel) = std::max(channelOf(high, channel), channelOf(result, channel));
        }
    }

    const float frameStep[4] = {steps.red, steps.green, steps.blue, steps.alpha};
    Colour worked = agreement.worked.final;
    for (int channel = 0; channel < 4; ++channel) {
        const float centre = channelOf(worked, channel);
        channelOf(agreement.tolerance, channel) =
            std::max(channelOf(high, channel) - centre, centre - channelOf(low, channel)) +
            frameRounding * frameStep[channel];
    }
    agreement.agrees = withinTolerance(worked.red, pixel.red, agreement.tolerance.red) &&
                       withinTolerance(worked.green, pixel.green, agreement.tolerance.green) &&
                       withinTolerance(worked.blue, pixel.blue, agreement.tolerance.blue);
    return agreement;
}
