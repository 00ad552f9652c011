// The alpha the inspector shows against the alpha the driver wrote: every
// view drawn into a framebuffer object that keeps alpha, with the catalogue's
// RGB textures and with RGBA pictures of our own, lit and unlit; at two
// points of every square and preview the frame's alpha is the equations
// module's within the honest bound. GL_DOT3_RGBA's alpha is the dot product
// scaled by GL_ALPHA_SCALE (1), not by the row's GL_RGB_SCALE.
#include "images/added_picture.h"
#include "scene/output/frame_capture.h"
#include "scene/scene.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture whose colour and alpha change across it, the colour near the
// middle of its range so that dot products stay between 0 and 1.
std::unique_ptr<Picture> seeThroughPicture(int slot) {
    constexpr int side = 64;
    auto picture = std::make_unique<Picture>();
    picture->width = picture->height = side;
    picture->channels = 4;
    picture->rowBytes = side * 4;
    picture->pixels.reset(new std::uint8_t[static_cast<std::size_t>(picture->rowBytes) * side]);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* texel = picture->pixels.get() + y * picture->rowBytes + x * 4;
            const int across = x * 2;  // 0 to 126
            const int up = y * 2;
            texel[0] = static_cast<std::uint8_t>(slot == 0 ? 140 + across / 2 : 128 + up / 4);
            texel[1] = static_cast<std::uint8_t>(slot == 0 ? 150 + up / 2 : 130 + across / 4);
            texel[2] = static_cast<std::uint8_t>(slot == 0 ? 200 - across / 3 : 160 - up / 5);
            texel[3] = static_cast<std::uint8_t>(slot == 0 ? 70 + across : 250 - up - across / 3);
        }
    }
    return picture;
}

struct Probe {
    int x, y;
};

// A third and two thirds of the way in from the lower left.
std::vector<Probe> probesOf(const SquarePlace& place) {
    return {{place.x + place.side / 3, place.y + place.side / 3},
            {place.x + 2 * place.side / 3, place.y + 2 * place.side / 3}};
}

struct ViewCase {
    const char* name;
    bool grid;
    bool combine;
    std::vector<SquarePlace> squares;
};

std::vector<ViewCase> viewCases() {
    std::vector<ViewCase> cases = {{"three combinations", false, false, {}}, {"grid", true, false, {}},
                                   {"combine", false, true, {}}};
    for (int slot = 0; slot < 2; ++slot) {
        cases[0].squares.push_back(combinationPreviews.slot[slot]);
        cases[1].squares.push_back(gridPreviews.slot[slot]);
        cases[2].squares.push_back(combinePreviews.slot[slot]);
    }
    for (int index = 0; index < combinationCount; ++index) {
        cases[0].squares.push_back(combinationPlace(index));
    }
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            cases[1].squares.push_back(gridSquarePlace(row, column));
        }
    }
    for (int row = 0; row < combineScaleCount; ++row) {
        for (int column = 0; column < combineFunctionCount; ++column) {
            cases[2].squares.push_back(combineSquarePlace(row, column));
        }
    }
    return cases;
}

class ViewAlpha : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell().settings.colorBits = 24;
        shell().settings.lasting.inspectorShown = true;
        openWindow(false);
        target = OffscreenTarget::create(800, 600);
        ASSERT_TRUE(target) << "llvmpipe has GL_EXT_framebuffer_object";
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        ASSERT_EQ(alphaBits, 8) << "the target keeps alpha";
        SceneState& state = SceneTestAccess::state(*shell().currentScene);
        state.slotRed[0] = 0.95f;
        state.slotGreen[0] = 0.9f;
        state.slotBlue[0] = 1.0f;
        state.slotAlpha[0] = 0.8f;
        state.slotAlpha[1] = 0.4f;
    }

    void TearDown() override {
        target.reset();
        ShellTest::TearDown();
    }

    // Both slots on RGBA pictures of our own.
    void useSeeThroughPictures() {
        Scene& scene = *shell().currentScene;
        SceneState& state = SceneTestAccess::state(scene);
        const std::uint32_t first = state.textureTotal;
        pictures.push_back({"see-through0.png", seeThroughPicture(0)});
        pictures.push_back({"see-through1.png", seeThroughPicture(1)});
        ASSERT_TRUE(scene.addPictures(pictures, false));
        state.slotTexture[0] = first;
        state.slotTexture[1] = first + 1;
    }

    const InspectorReadout& inspectAt(Probe probe) {
        drawFrameWithPointerOver(*shell().currentScene, probe.x, probe.y, 600);
        return SceneTestAccess::inspected(*shell().currentScene);
    }

    // The target's alpha there in a frame without the inspector.
    float frameAlpha(Probe probe) { return pixelWithoutInspector(*shell().currentScene, probe.x, probe.y)[3] / 255.0f; }

    // Every square of every view, lit and unlit: the alpha the inspector
    // shows for C is the frame's within its tolerance. Returns how many
    // unlit GL_DOT3_RGBA probes at a scale above 1 had a dot product that
    // the row's scale would have changed beyond that tolerance.
    int expectEveryAlphaTrue() {
        int telling = 0;
        for (const ViewCase& view : viewCases()) {
            shell().settings.lasting.lastingView = view.combine ? std::optional<View>(View::combine) : std::nullopt;
            SceneTestAccess::state(*shell().currentScene).viewBeneath = view.grid ? View::grid : View::combinations;
            for (const bool lit : {false, true}) {
                SceneTestAccess::state(*shell().currentScene).lightingOn = lit;
                for (const SquarePlace& place : view.squares) {
                    for (const Probe probe : probesOf(place)) {
                        const InspectorReadout& readout = inspectAt(probe);
                        SCOPED_TRACE(::testing::Message() << view.name << ", " << squareName(readout.square)
                                                          << (lit ? ", lit" : ", unlit") << ", at " << probe.x
                                                          << ", " << probe.y);
                        if (!readout.sampled) {
                            ADD_FAILURE() << "nothing sampled";
                            continue;
                        }
                        const float shown = readout.result.alpha;
                        const float tolerance = readout.tolerance.alpha;
                        const bool dotIntoAlpha =
                            readout.square.kind == ViewSquare::Kind::combineSquare &&
                            combineFunctionTable[readout.square.combineFunction].value == GL_DOT3_RGBA_ARB;
                        const float scale = readout.square.kind == ViewSquare::Kind::combineSquare
                                                ? combineScales[readout.square.combineScale]
                                                : 1.0f;
                        const float frame = frameAlpha(probe);
                        EXPECT_LE(std::fabs(shown - frame), tolerance + 1e-5f)
                            << "the inspector shows alpha " << shown * 255 << ", the frame holds " << frame * 255
                            << ", tolerance " << tolerance * 255;
                        if (!lit && dotIntoAlpha && scale > 1.0f &&
                            std::fabs(std::min(1.0f, shown * scale) - frame) > tolerance) {
                            ++telling;
                        }
                    }
                }
            }
        }
        return telling;
    }

    std::unique_ptr<OffscreenTarget> target;
    std::vector<AddedPicture> pictures;
};

TEST_F(ViewAlpha, TheCatalogueTexturesAlphaInEveryViewIsTheEquations) { expectEveryAlphaTrue(); }

TEST_F(ViewAlpha, RgbaPicturesAlphaInEveryViewIsTheEquationsAndDot3RgbaIsNotScaledByTheRow) {
    ASSERT_NO_FATAL_FAILURE(useSeeThroughPictures());
    // Two scaled rows, two probes each; lit, a dark corner can make the dot product 0.
    EXPECT_EQ(expectEveryAlphaTrue(), 4) << "every unlit scaled GL_DOT3_RGBA probe tells the row's scale from 1";
}

}  // namespace
