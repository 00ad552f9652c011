#include "scene/equations/agreement.h"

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

constexpr int alphaChannel = 3;
// Cf's RGB and alpha, and each unit's texel's RGB and alpha.
constexpr int maxReads = 12;

// An input the inspector read back, the range the pipeline's value lies in,
// and the channel it is of.
struct ReadInput {
    float* value;
    float read;
    float low;
    float high;
    int channel;
};

// A colour's channels and the frame's step of each, in the same order.
constexpr float Colour::*colourChannels[] = {&Colour::red, &Colour::green, &Colour::blue, &Colour::alpha};
constexpr float FrameSteps::*channelSteps[] = {&FrameSteps::red, &FrameSteps::green, &FrameSteps::blue,
                                                &FrameSteps::alpha};

void addRead(ReadInput* inputs, int& count, float& value, float step, int channel) {
    const float spread = inputRounding * step;
    inputs[count++] = {&value, value, std::max(0.0f, value - spread), std::min(1.0f, value + spread), channel};
}

void addTexel(ReadInput* inputs, int& count, Texel& texel, const FrameSteps& steps) {
    addRead(inputs, count, texel.red, steps.red, 0);
    addRead(inputs, count, texel.green, steps.green, 1);
    addRead(inputs, count, texel.blue, steps.blue, 2);
    // An RGBA texel's alpha is read back as the red channel.
    if (texel.hasAlpha) {
        addRead(inputs, count, texel.alpha, steps.red, alphaChannel);
    }
}

// Whether each channel of C is worked from that channel of the inputs and
// their alphas alone: so but for the dot products.
bool channelsApart(const SquareValue& value) {
    for (const UnitSetting& unit : value.unit) {
        if (unit.on && unit.combine && combineFunctionTable[unit.combiner.rgbFunction].mixesChannels) {
            return false;
        }
    }
    return true;
}

// The reads of a square's inputs, with the equations to walk their corners.
// An equation that reads each input once is, the others held, affine in any
// one of them, then scaled and clamped: monotone in each input, so its least
// and greatest value over the inputs' ranges lie at the ranges' corners.
class CornerWalk {
public:
    CornerWalk(SquareEquations equations, const SquareValue& value, const SquareInputs& inputs,
               const FrameSteps& steps, const Colour& worked)
        : equations(equations), value(value), corner(inputs), low(worked), high(worked), apart(channelsApart(value)) {
        addRead(read, readCount, corner.fragment.red, steps.red, 0);
        addRead(read, readCount, corner.fragment.green, steps.green, 1);
        addRead(read, readCount, corner.fragment.blue, steps.blue, 2);
        if (inputs.fragmentAlphaRead) {
            addRead(read, readCount, corner.fragment.alpha, steps.alpha, alphaChannel);
        }
        for (int unit = 0; unit < 2; ++unit) {
            if (value.unit[unit].on) {
                addTexel(read, readCount, corner.texel[unit], steps);
            }
        }
    }

    // Widens the ranges of `channel` (-1: every channel) over the corners of
    // the reads it depends on, until `enough` says they are wide enough.
    template <class Enough>
    void widen(int channel, Enough enough) {
        int chosen[maxReads];
        int chosenCount = 0;
        for (int index = 0; index < readCount; ++index) {
            if (channel < 0 || dependsOn(channel, read[index].channel)) {
                chosen[chosenCount++] = index;
            }
        }
        // The reads left out stay as read.
        for (unsigned pick = 0; pick < (1u << chosenCount); ++pick) {
            for (int at = 0; at < chosenCount; ++at) {
                const ReadInput& input = read[chosen[at]];
                *input.value = (pick >> at) & 1u ? input.high : input.low;
            }
            const Colour result = equations(value, corner).final;
            for (int index = 0; index < 4; ++index) {
                if (channel < 0 || channel == index) {
                    const auto part = colourChannels[index];
                    low.*part = std::min(low.*part, result.*part);
                    high.*part = std::max(high.*part, result.*part);
                }
            }
            if (enough()) {
                break;
            }
        }
        restore(chosen, chosenCount);
    }

    // Every channel's own walk where the channels are apart (its own reads
    // and the alphas: at most 2^6 corners, not 2^12), else one walk of all
    // the reads for every channel.
    template <class Enough>
    void widenEach(const bool (&wanted)[4], Enough enough) {
        if (!apart) {
            widen(-1, [&] { return enough(-1); });
            return;
        }
        for (int channel = 0; channel < 4; ++channel) {
            if (wanted[channel]) {
                widen(channel, [&] { return enough(channel); });
            }
        }
    }

    // How far the pipeline's channel may lie from the worked one.
    float spread(int channel, float centre) const {
        const auto part = colourChannels[channel];
        return std::max(high.*part - centre, centre - low.*part);
    }

private:
    SquareEquations equations;
    const SquareValue& value;
    SquareInputs corner;
    ReadInput read[maxReads];
    int readCount = 0;
    Colour low;
    Colour high;
    bool apart;

    // An RGB channel of C reads that channel and the alphas; C's alpha the alphas.
    static bool dependsOn(int channel, int readChannel) {
        return readChannel == channel || readChannel == alphaChannel;
    }

    void restore(const int* chosen, int chosenCount) {
        for (int at = 0; at < chosenCount; ++at) {
            const ReadInput& input = read[chosen[at]];
            *input.value = input.read;
        }
    }
};

}  // namespace

void takeFragmentAlpha(SquareInputs& inputs, float given, float read, const FrameSteps& steps) {
    const bool shown = !steps.keepsAlpha || withinTolerance(given, read, inputRounding * steps.alpha);
    inputs.fragment.alpha = shown ? given : read;
    inputs.fragmentAlphaRead = !shown;
}

bool withinTolerance(float expected, float value, float tolerance) {
    return std::fabs(expected - value) <= tolerance + arithmeticSlack;
}

Agreement judgeAgreement(SquareEquations equations, const SquareValue& value, const SquareInputs& inputs,
                         const Texel& pixel, const FrameSteps& steps) {
    Agreement agreement;
    agreement.worked = equations(value, inputs);
    const Colour& worked = agreement.worked.final;

    CornerWalk walk(equations, value, inputs, steps, worked);
    walk.widenEach({true, true, true, true}, [](int) { return false; });
    for (int index = 0; index < 4; ++index) {
        agreement.tolerance.*colourChannels[index] =
            walk.spread(index, worked.*colourChannels[index]) + frameRounding * steps.*channelSteps[index];
    }
    agreement.agrees = withinTolerance(worked.red, pixel.red, agreement.tolerance.red) &&
                       withinTolerance(worked.green, pixel.green, agreement.tolerance.green) &&
                       withinTolerance(worked.blue, pixel.blue, agreement.tolerance.blue) &&
                       (!steps.keepsAlpha || withinTolerance(worked.alpha, pixel.alpha, agreement.tolerance.alpha));
    return agreement;
}

bool pixelAgrees(SquareEquations equations, const SquareValue& value, const SquareInputs& inputs,
                 const Texel& pixel, const FrameSteps& steps, SquareResult& worked) {
    worked = equations(value, inputs);
    const Colour& centre = worked.final;
    const float pixelChannel[4] = {pixel.red, pixel.green, pixel.blue, pixel.alpha};
    const int compared = steps.keepsAlpha ? 4 : 3;
    // A channel within a frame step of C agrees whatever its inputs' ranges give.
    const auto covered = [&](const CornerWalk& walk, int channel) {
        const float spread = walk.spread(channel, centre.*colourChannels[channel]);
        return withinTolerance(centre.*colourChannels[channel], pixelChannel[channel],
                               spread + frameRounding * steps.*channelSteps[channel]);
    };
    bool wanted[4] = {};
    bool any = false;
    for (int channel = 0; channel < compared; ++channel) {
        wanted[channel] = !withinTolerance(centre.*colourChannels[channel], pixelChannel[channel],
                                           frameRounding * steps.*channelSteps[channel]);
        any = any || wanted[channel];
    }
    if (!any) {
        return true;
    }
    CornerWalk walk(equations, value, inputs, steps, centre);
    walk.widenEach(wanted, [&](int channel) {
        for (int each = 0; each < compared; ++each) {
            if ((channel < 0 || channel == each) && wanted[each] && !covered(walk, each)) {
                return false;
            }
        }
        return true;
    });
    for (int channel = 0; channel < compared; ++channel) {
        if (wanted[channel] && !covered(walk, channel)) {
            return false;
        }
    }
    return true;
}
