// pixelAgrees and judgeAgreement against the plain walk of every corner of
// every input: the walk per channel where the channels are apart, and the
// walk that stops once a pixel is decided, must answer as the whole walk does.
#include "scene/equations/agreement.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "support/square_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Every corner of every input read, as the tolerance is defined.
Colour wholeWalkTolerance(const SquareValue& value, const SquareInputs& inputs, const FrameSteps& steps) {
    // The reads below hold pointers into this copy, so writing through them sets up a corner while
    // `inputs` keeps the values as given.
    SquareInputs corner = inputs;
    std::vector<std::pair<float*, float>> reads;
    const auto add = [&](float& channel, float step) { reads.emplace_back(&channel, step); };
    add(corner.fragment.red, steps.red);
    add(corner.fragment.green, steps.green);
    add(corner.fragment.blue, steps.blue);
    // Each read added doubles the number of corners, so the fragment's alpha joins only when the
    // inputs say it is read; otherwise it stays at its given value.
    if (inputs.fragmentAlphaRead) {
        add(corner.fragment.alpha, steps.alpha);
    }
    for (int unit = 0; unit < 2; ++unit) {
        // A unit that is off adds no reads, as its texel cannot change the result.
        if (!value.unit[unit].on) {
            continue;
        }
        Texel& texel = corner.texel[unit];
        add(texel.red, steps.red);
        add(texel.green, steps.green);
        add(texel.blue, steps.blue);
        if (texel.hasAlpha) {
            // A texel's alpha is spread by the red step; steps.alpha serves the fragment's alpha
            // and the final margin.
            add(texel.alpha, steps.red);
        }
    }
    // The unspread values are saved first, because the loop overwrites the channels: each corner
    // has to start from the input, not from the corner before it.
    std::vector<float> read;
    for (const auto& [channel, step] : reads) {
        read.push_back(*channel);
    }
    // Starting low and high at the centre keeps both deviations at zero or above, even if every
    // corner lands on one side.
    const Colour centre = evaluateSquare(value, inputs).final;
    Colour low = centre;
    Colour high = centre;
    // Each bit of `pick` chooses the upper or lower end for one read. Two units on with RGB
    // textures and no fragment alpha make 9 reads and so 512 corners; pick 5 raises reads 0 and 2
    // and lowers the rest.
    for (unsigned pick = 0; pick < (1u << reads.size()); ++pick) {
        for (std::size_t index = 0; index < reads.size(); ++index) {
            // Half a step to either side, held to [0, 1]: an input at 0 can only move up and one
            // at 1 only down.
            const float spread = 0.5f * reads[index].second;
            *reads[index].first = (pick >> index) & 1u ? std::min(1.0f, read[index] + spread)
                                                      : std::max(0.0f, read[index] - spread);
        }
        const Colour result = evaluateSquare(value, corner).final;
        low = {std::min(low.red, result.red), std::min(low.green, result.green), std::min(low.blue, result.blue),
               std::min(low.alpha, result.alpha)};
        high = {std::max(high.red, result.red), std::max(high.green, result.green),
                std::max(high.blue, result.blue), std::max(high.alpha, result.alpha)};
    }
    // The larger deviation on either side plus one whole step, per channel. With centre 0.5, low
    // 0.47, high 0.52 and a step of 0.01, the tolerance is 0.03 + 0.01 = 0.04.
    return {std::max(high.red - centre.red, centre.red - low.red) + steps.red,
            std::max(high.green - centre.green, centre.green - low.green) + steps.green,
            std::max(high.blue - centre.blue, centre.blue - low.blue) + steps.blue,
            std::max(high.alpha - centre.alpha, centre.alpha - low.alpha) + steps.alpha};
}

// The name goes into the failure trace, to tell which square went wrong.
struct NamedValue {
    std::string name;
    SquareValue value;
};

// The views' squares, and combiners the views do not make: sources and
// operands of every kind on both units, the dot products among them.
std::vector<NamedValue> squareValues() {
    std::vector<NamedValue> values;
    values.push_back({"preview", previewValue()});
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            values.push_back({std::string("grid ") + textureModeTable[row].name + " x " +
                                  textureModeTable[column].name,
                              gridSquareValue(row, column)});
        }
    }
    for (int function = 0; function < combineFunctionCount; ++function) {
        for (int scale = 0; scale < combineScaleCount; ++scale) {
            values.push_back({std::string("combine ") + combineFunctionTable[function].name + " row " +
                                  std::to_string(scale),
                              combineSquareValue(function, scale, {0.3f, 0.7f, 0.9f, 0.6f})});
        }
    }
    for (int function = 0; function < combineFunctionCount; ++function) {
        SquareValue value = combineSquareValue(function, 1, {0.8f, 0.2f, 0.5f, 0.35f});
        // Both units get the same function at scale 2 here; the edits after the loop then make
        // their sources and operands differ.
        for (UnitSetting& unit : value.unit) {
            unit.combine = true;
            unit.environment = {0.8f, 0.2f, 0.5f, 0.35f};
            unit.combiner = combineViewSetting(function, 2.0f);
        }
        CombinerSetting& first = value.unit[0].combiner;
        first.rgbSource[0] = CombineSource::primaryColour;
        first.rgbOperand[0] = CombineOperand::oneMinusAlpha;
        first.rgbSource[1] = CombineSource::texture;
        first.rgbOperand[1] = CombineOperand::oneMinusColour;
        first.alphaSource[0] = CombineSource::constant;
        CombinerSetting& second = value.unit[1].combiner;
        second.rgbSource[2] = CombineSource::previous;
        second.rgbOperand[2] = CombineOperand::alpha;
        second.rgbSource[1] = CombineSource::constant;
        // Alpha gets a function and a scale of its own, so on this unit RGB and alpha cannot share
        // one scale.
        second.alphaFunction = combineFunctionIndex(GL_SUBTRACT_ARB);
        second.alphaScale = 4.0f;
        values.push_back({std::string("general ") + combineFunctionTable[function].name, value});
    }
    return values;
}

// Rounds to the nearest multiple of the step: with a step of 0.25, 0.6 becomes 0.5.
float onStep(float value, float step) { return std::round(value / step) * step; }

}  // namespace

TEST(AgreementWalk, AnswersAsTheWalkOfEveryCorner) {
    // The fixed seed gives the same draws on each run, so a failure can be repeated.
    std::mt19937 random(24);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Pixels at C, a step off, a few steps off and far off, on every channel
    // and on one alone: alpha too in a frame that keeps it, where Af is read.
    const float offsets[] = {0.0f, 1.0f, -1.5f, 2.0f, -3.0f, 6.0f, 40.0f};
    int decided = 0;
    int disagreeing = 0;
    for (const NamedValue& named : squareValues()) {
        for (int lit = 0; lit < 2; ++lit) {
            // RGB textures; RGBA ones; RGBA ones in a frame that keeps alpha.
            for (int kind = 0; kind < 3; ++kind) {
                // Kind 0 has no texture alpha, kinds 1 and 2 have it, and only kind 2 keeps alpha
                // in the frame.
                const int alpha = kind >= 1 ? 1 : 0;
                FrameSteps steps;
                steps.keepsAlpha = kind == 2;
                SquareValue value = named.value;
                value.lit = lit == 1;
                // Fewer where Af is read: a dot product then walks 2^12 corners.
                for (int draw = 0; draw < (steps.keepsAlpha ? 4 : 12); ++draw) {
                    SquareInputs inputs;
                    // Read-back inputs lie on the frame's steps; the ends of the range too.
                    const auto channel = [&] {
                        // About a tenth of the draws go to each end: 0.05 becomes 0 and 0.95
                        // becomes 1. There the half-step spread is cut off by the range.
                        const float picked = unit(random);
                        return picked < 0.1f ? 0.0f : picked > 0.9f ? 1.0f : onStep(picked, steps.red);
                    };
                    inputs.fragment = {channel(), channel(), channel(), channel()};
                    inputs.fragmentAlphaRead = steps.keepsAlpha;
                    for (Texel& texel : inputs.texel) {
                        // An RGB texel has alpha 1 and hasAlpha false, so the whole walk leaves
                        // its alpha out of the corners.
                        texel = {channel(), channel(), channel(), alpha ? channel() : 1.0f, alpha == 1};
                    }
                    // Neither this nor the centre depends on the pixel, so the costly walk runs
                    // once per set of inputs, outside the offset loops.
                    const Colour expected = wholeWalkTolerance(value, inputs, steps);
                    const Colour centre = evaluateSquare(value, inputs).final;
                    for (const float offset : offsets) {
                        // -1 moves all the channels together; 0, 1 and 2 move red, green or blue
                        // alone, and 3 moves alpha, tried only where the frame keeps it.
                        for (int only = -1; only < (steps.keepsAlpha ? 4 : 3); ++only) {
                            // Snaps the channel to a step, then shifts it if it is the chosen one.
                            // With a step of 0.01, 0.503 and offset -1.5 give 0.50 - 0.015 =
                            // 0.485. The clamp can swallow an offset: a channel already at 1 stays
                            // there for +40.
                            const auto moved = [&](float c, int index) {
                                return only >= 0 && only != index
                                           ? onStep(c, steps.red)
                                           : std::clamp(onStep(c, steps.red) + offset * steps.red, 0.0f, 1.0f);
                            };
                            const Texel pixel{moved(centre.red, 0), moved(centre.green, 1), moved(centre.blue, 2),
                                              moved(centre.alpha, 3)};
                            const Agreement judged = judgeAgreement(evaluateSquare, value, inputs, pixel, steps);
                            SquareResult worked;
                            const bool agrees = pixelAgrees(evaluateSquare, value, inputs, pixel, steps, worked);
                            // Stays in force until the end of this pass, so any assertion below
                            // that fails prints the case.
                            SCOPED_TRACE(named.name + (lit ? ", lit" : "") + (alpha ? ", RGBA" : "") +
                                         (steps.keepsAlpha ? ", alpha kept" : "") + ", offset " +
                                         std::to_string(offset) + ", channel " + std::to_string(only));
                            // The expected tolerance is the same for every pixel tried, so a
                            // tolerance that changed with the pixel, as from a walk cut short,
                            // would show here.
                            ASSERT_NEAR(judged.tolerance.red, expected.red, 1e-6f);
                            ASSERT_NEAR(judged.tolerance.green, expected.green, 1e-6f);
                            ASSERT_NEAR(judged.tolerance.blue, expected.blue, 1e-6f);
                            ASSERT_NEAR(judged.tolerance.alpha, expected.alpha, 1e-6f);
                            // The two functions must give the same verdict and equal worked
                            // colours, with no margin, however early either of them settles the
                            // pixel.
                            ASSERT_EQ(agrees, judged.agrees);
                            ASSERT_EQ(worked.final.red, judged.worked.final.red);
                            ASSERT_EQ(worked.final.blue, judged.worked.final.blue);
                            ASSERT_EQ(worked.unit0.green, judged.worked.unit0.green);
                            // Reached only when the assertions above passed, as a failed ASSERT
                            // leaves the test at once.
                            ++decided;
                            disagreeing += judged.agrees ? 0 : 1;
                        }
                    }
                }
            }
        }
    }
    // Both answers came up often, or the table would prove little.
    EXPECT_GT(disagreeing, decided / 4);
    // With 1000 pixels decided, between 251 and 749 of them have to disagree.
    EXPECT_LT(disagreeing, decided * 3 / 4);
}
