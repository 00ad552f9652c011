// The inspector's agreement mark over every combine square at every scale:
// on textures made so that at the probes each function meets values inside
// its range, the driver's pixel agrees with the combiner's equations within
// what the 8-bit inputs can explain, and a combiner model that is slightly
// wrong (GL_ADD_SIGNED with -0.45) is caught at every square it changes.
#include "scene/equations/agreement.h"
#include "scene/scene.h"
#include "scene/equations/texture_combine.h"
#include "scene/view_layout.h"
#include "shell/shell.h"
#include "support/combine_blocks.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The combiner as the program has it, but GL_ADD_SIGNED takes 0.45 away instead of 0.5.
SquareResult addSignedOffByAHalfTenth(const SquareValue& value, const SquareInputs& inputs) {
    SquareResult worked = evaluateSquare(value, inputs);
    const CombinerSetting& combiner = value.unit[1].combiner;
    if (combineFunctionTable[combiner.rgbFunction].value == GL_ADD_SIGNED_ARB) {
        const float scale = combiner.rgbScale;
        const auto channel = [scale](float previous, float texel) {
            return std::clamp((previous + texel - 0.45f) * scale, 0.0f, 1.0f);
        };
        worked.final.red = channel(worked.unit0.red, inputs.texel[1].red);
        worked.final.green = channel(worked.unit0.green, inputs.texel[1].green);
        worked.final.blue = channel(worked.unit0.blue, inputs.texel[1].blue);
    }
    return worked;
}

class CombineAgreement : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell().settings.colorBits = 24;
        shell().settings.lasting.inspectorShown = true;
        shell().settings.lasting.lastingView = View::combine;
        openWindow(false);
        Scene& scene = *shell().currentScene;
        SceneState& state = SceneTestAccess::state(scene);
        const std::uint32_t first = state.textureTotal;
        pictures.push_back({"blocks0.png", combineBlockPicture(true)});
        pictures.push_back({"blocks1.png", combineBlockPicture(false)});
        ASSERT_TRUE(scene.addPictures(pictures, false));
        state.slotTexture[0] = first;
        state.slotTexture[1] = first + 1;
        state.slotRed[0] = state.slotGreen[0] = state.slotBlue[0] = 1.0f;
        state.slotAlpha[0] = 0.6f;
        state.slotAlpha[1] = combineBlocksInterpolateAlpha;
    }

    const InspectorReadout& inspectAt(CombineProbe probe) {
        drawFrameWithPointerOver(*shell().currentScene, probe.x, probe.y, 600);
        return SceneTestAccess::inspected(*shell().currentScene);
    }

    // The frame's pixel there with the inspector off, read by the test itself.
    Texel framePixel(CombineProbe probe) {
        const auto bytes = pixelWithoutInspector(*shell().currentScene, probe.x, probe.y);
        return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f};
    }

    std::vector<AddedPicture> pictures;
};

TEST_F(CombineAgreement, EverySquareAtEveryScaleAgreesAndAWrongAddSignedIsCaughtWhereItActs) {
    for (const bool lit : {false, true}) {
        SceneTestAccess::state(*shell().currentScene).lightingOn = lit;
        for (int row = 0; row < combineScaleCount; ++row) {
            for (int column = 0; column < combineFunctionCount; ++column) {
                for (const CombineProbe probe : combineBlockProbes(row, column)) {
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
                    EXPECT_TRUE(insideCombineRange("C", readout.result));
                    const SquareInputs inputs{readout.fragment, {readout.texel[0], readout.texel[1]}};
                    const Agreement wrong = judgeAgreement(addSignedOffByAHalfTenth, readout.value, inputs,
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
