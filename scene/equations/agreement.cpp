#include "scene/equations/agreement.h"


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

// A colour's channels and the frame's step of each, in the same order.
constexpr float Colour::*colourChannels[] = {&Colour::red, &Colour::green, &Colour::blue, &Colour::alpha};
constexpr float FrameSteps::*channelSteps[] = {&FrameSteps::red, &FrameSteps::green, &FrameSteps::blue,
                                                &FrameSteps::alpha};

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

bool withinTolerance(float expected, float value, float tolerance) {
    return std::fabs(expected - value) <= tolerance + arithmeticSlack;
}

Agreement judgeAgreement(SquareEquations equations, const SquareValue& value, const SquareInputs& inputs,
                         const Texel& pixel, const FrameSteps& steps) {
    Agreement agreement;
    agreement.worked = equations(value, inputs);

    SquareInputs corner = inputs;
    ReadInput read[11];
    int readCount = 0;
    addRead(read, readCount, corner.fragment.red, steps.red);
    addRead(read, readCount, corner.fragment.green, steps.green);
    addRead(read, readCount, corner.fragment.blue, steps.blue);
    for (int unit = 0; unit < 2; ++unit) {
        if (value.unit[unit].on) {
            addTexel(read, readCount, corner.texel[unit], steps);
        }
    }

    // An equation that reads each input once is, the others held, affine in
    // any one of them, then scaled and clamped: monotone in each input, so its least and greatest
    // value over the inputs' ranges lie at the ranges' corners.
    Colour low = agreement.worked.final;
    Colour high = agreement.worked.final;
    for (unsigned pick = 0; pick < (1u << readCount); ++pick) {
        for (int input = 0; input < readCount; ++input) {
            *read[input].value = (pick >> input) & 1u ? read[input].high : read[input].low;
        }
        Colour result = equations(value, corner).final;
        for (const auto channel : colourChannels) {
            low.*channel = std::min(low.*channel, result.*channel);
            high.*channel = std::max(high.*channel, result.*channel);
        }
    }

    const Colour& worked = agreement.worked.final;
    for (int index = 0; index < 4; ++index) {
        const auto channel = colourChannels[index];
        const float centre = worked.*channel;
        agreement.tolerance.*channel =
            std::max(high.*channel - centre, centre - low.*channel) + frameRounding * steps.*channelSteps[index];
    }
    agreement.agrees = withinTolerance(worked.red, pixel.red, agreement.tolerance.red) &&
                       withinTolerance(worked.green, pixel.green, agreement.tolerance.green) &&
                       withinTolerance(worked.blue, pixel.blue, agreement.tolerance.blue);
    return agreement;
}
