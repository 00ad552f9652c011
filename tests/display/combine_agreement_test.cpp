// The inspector's agreement mark over every combine square at every scale:
// on textures made so that at the probes each function meets values inside
// its range, the driver's pixel agrees with the combiner's equations within
// what the 8-bit inputs can explain, and a combiner model that is slightly
// wrong (GL_ADD_SIGNED with -0.45) is caught at every square it changes.
#include "images/added_picture.h"
#include "scene/agreement.h"
#include "scene/scene.h"
#include "scene/texture_combine.h"
#include "scene/view_layout.h"
#include "shell/render_window.h"
#include "shell/settings.h"
#include "shell/window_procedure.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Slot 2's alpha: GL_INTERPOLATE's Ac.
constexpr float interpolateAlpha = 0.25f;

// The texture is 8 x 4 blocks of 32 x 64 texels: block (column, row) is what
// the combine square in that column and row is probed on (the fourth row of
// blocks is unused). Within a block the channels drift by 0.03, so the two
// probes of a square see different texels.
constexpr int textureSide = 256;
constexpr int blockWidth = 32;
constexpr int blockHeight = 64;

struct BlockValues {
    float previous[3];  // Ct0; with a white fragment, C0
    float texel[3];     // Ct1
};

// Values whose result, before clamping, is 0.5 at each row's scale: the
// function's value there is 0.5 / scale.
BlockValues designedBlock(int column, int row) {
    const float scale = combineScales[row];
    const float f = 0.5f / scale;
    const auto same = [](float previous, float texel) {
        return BlockValues{{previous, previous, previous}, {texel, texel, texel}};
    };
    switch (combineFunctionTable[column].value) {
    case GL_REPLACE: return same(f, 0.6f);
    case GL_MODULATE: return same(0.8f, f / 0.8f);
    case GL_ADD: return same(0.6f * f, 0.4f * f);
    case GL_ADD_SIGNED_ARB: return same((0.5f + f) / 2.0f, (0.5f + f) / 2.0f);
    case GL_INTERPOLATE_ARB: {
        const float previous = 1.2f * f;
        return same(previous, (f - interpolateAlpha * previous) / (1.0f - interpolateAlpha));
    }
    case GL_SUBTRACT_ARB: return same(0.2f + f, 0.2f);
    default: break;
    }
    // 4 * dot(C0 - 0.5, Ct1 - 0.5), with C0 - 0.5 = (0.3, 0.25, 0.35) and Ct1 - 0.5 alike in each channel.
    const float texel = 0.5f + f / (4.0f * 0.9f);
    return {{0.8f, 0.75f, 0.85f}, {texel, texel, texel}};
}

std::unique_ptr<Picture> blockPicture(bool previous) {
    auto picture = std::make_unique<Picture>();
    picture->width = picture->height = textureSide;
    picture->channels = 3;
    picture->rowBytes = textureSide * 3;
    picture->pixels.reset(new std::uint8_t[static_cast<std::size_t>(picture->rowBytes) * textureSide]);
    for (int y = 0; y < textureSide; ++y) {
        for (int x = 0; x < textureSide; ++x) {
            const int column = x / blockWidth;
            const int row = std::min(y / blockHeight, combineScaleCount - 1);
            const BlockValues block = designedBlock(column, row);
            const float* base = previous ? block.previous : block.texel;
            const float across = static_cast<float>(x % blockWidth) / blockWidth - 0.5f;
            const float up = static_cast<float>(y % blockHeight) / blockHeight - 0.5f;
            const float drift[3] = {0.03f * across, 0.03f * up, -0.03f * across};
            for (int channel = 0; channel < 3; ++channel) {
                const float value = std::clamp(base[channel] + drift[channel], 0.0f, 1.0f);
                picture->pixels[static_cast<std::size_t>(y) * picture->rowBytes + x * 3 + channel] =
                    static_cast<std::uint8_t>(std::lround(value * 255.0f));
            }
        }
    }
    return picture;
}

// Two probes of a square in the drawing space, a little off its block's middle.
struct Probe {
    int x, y;
};
std::vector<Probe> probesOf(int row, int column) {
    const SquarePlace place = combineSquarePlace(row, column);
    const float middleX = place.x + place.side * (column * blockWidth + blockWidth / 2.0f) / textureSide;
    const float middleY = place.y + place.side * (row * blockHeight + blockHeight / 2.0f) / textureSide;
    return {{static_cast<int>(middleX) - 2, static_cast<int>(middleY) - 3},
            {static_cast<int>(middleX) + 2, static_cast<int>(middleY) + 3}};
}

// The combiner as the program has it, but GL_ADD_SIGNED takes 0.45 away instead of 0.5.
SquareResult addSignedOffByAHalfTenth(const ViewSquare& square, const SquareInputs& inputs) {
    SquareResult worked = squareEquations(square, inputs);
    if (combineFunctionTable[square.combineFunction].value == GL_ADD_SIGNED_ARB) {
        const float scale = combineScales[square.combineScale];
        const auto channel = [scale](float previous, float texel) {
            return std::clamp((previous + texel - 0.45f) * scale, 0.0f, 1.0f);
        };
        worked.final.red = channel(worked.unit0.red, inputs.texel[1].red);
        worked.final.green = channel(worked.unit0.green, inputs.texel[1].green);
        worked.final.blue = channel(worked.unit0.blue, inputs.texel[1].blue);
    }
    return worked;
}

::testing::AssertionResult inside(const char* what, const Colour& colour) {
    for (const float channel : {colour.red, colour.green, colour.blue}) {
        if (channel <= 0.05f || channel >= 0.95f) {
            return ::testing::AssertionFailure()
                   << what << " (" << colour.red * 255 << ", " << colour.green * 255 << ", " << colour.blue * 255
                   << ") is at or near a clamp: the fixture does not reach inside the function's range";
        }
    }
    return ::testing::AssertionSuccess();
}

class CombineAgreement : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.colorBits = 24;
        settings.lasting.inspectorShown = true;
        settings.lasting.combineViewShown = true;
        openWindow(false);
        Scene& scene = *currentScene;
        SceneState& state = SceneTestAccess::state(scene);
        const std::uint32_t first = state.textureTotal;
        pictures.push_back({"blocks0.png", blockPicture(true)});
        pictures.push_back({"blocks1.png", blockPicture(false)});
        ASSERT_TRUE(scene.addPictures(pictures, false));
        state.slotTexture[0] = first;
        state.slotTexture[1] = first + 1;
        state.slotRed[0] = state.slotGreen[0] = state.slotBlue[0] = 1.0f;
        state.slotAlpha[0] = 0.6f;
        state.slotAlpha[1] = interpolateAlpha;
    }

    const InspectorReadout& inspectAt(Probe probe) {
        drawFrameWithPointerOver(*currentScene, probe.x, probe.y, 600);
        return SceneTestAccess::inspected(*currentScene);
    }

    // The frame's pixel there with the inspector off, read by the test itself.
    Texel framePixel(Probe probe) {
        const auto bytes = pixelWithoutInspector(*currentScene, probe.x, probe.y);
        return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f};
    }

    std::vector<AddedPicture> pictures;
};

TEST_F(CombineAgreement, EverySquareAtEveryScaleAgreesAndAWrongAddSignedIsCaughtWhereItActs) {
    for (const bool lit : {false, true}) {
        SceneTestAccess::state(*currentScene).lightingOn = lit;
        for (int row = 0; row < combineScaleCount; ++row) {
            for (int column = 0; column < combineFunctionCount; ++column) {
                for (const Probe probe : probesOf(row, column)) {
                    SCOPED_TRACE(::testing::Message() << combineFunctionTable[column].name << " x" << combineScales[row]
                                                      << (lit ? " lit" : " unlit") << " at " << probe.x << ", "
                                                      << probe.y);
                    const InspectorReadout& readout = inspectAt(probe);
                    ASSERT_EQ(readout.square.kind, ViewSquare::Kind::combineSquare);
                    ASSERT_EQ(readout.square.combineFunction, column);
                    ASSERT_EQ(readout.square.combineScale, row);
                    ASSERT_TRUE(readout.sampled);
                    const Texel pixel = framePixel(probe);
                    EXPECT_EQ(readout.pixel.red, pixel.red);
                    EXPECT_EQ(readout.pixel.green, pixel.green);
                    EXPECT_EQ(readout.pixel.blue, pixel.blue);
                    EXPECT_TRUE(readout.agrees)
                        << "C " << readout.result.red * 255 << " " << readout.result.green * 255 << " "
                        << readout.result.blue * 255 << ", pixel " << pixel.red * 255 << " " << pixel.green * 255
                        << " " << pixel.blue * 255 << ", tolerance " << readout.tolerance.red * 255 << " "
                        << readout.tolerance.green * 255 << " " << readout.tolerance.blue * 255;
                    if (lit) {
                        continue;
                    }
                    // Unlit, the fixture keeps every result away from both clamps, so a
                    // wrong equation shows in the pixel.
                    EXPECT_TRUE(inside("C", readout.result));
                    const SquareInputs inputs{readout.fragment, {readout.texel[0], readout.texel[1]},
                                              readout.environment};
                    const Agreement wrong = judgeAgreement(addSignedOffByAHalfTenth, readout.square, inputs,
                                                           readout.pixel, readout.frameSteps);
                    const bool changed = combineFunctionTable[column].value == GL_ADD_SIGNED_ARB;
                    EXPECT_EQ(wrong.agrees, !changed)
                        << "the wrong model gives " << wrong.worked.final.red * 255 << ", the pixel is "
                        << pixel.red * 255 << ", tolerance " << wrong.tolerance.red * 255;
                }
            }
        }
    }
}

}  // namespace
