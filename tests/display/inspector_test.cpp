// The inspector against the real scene: for every square of every view, lit
// and unlit, at points whose texels differ from square to square, the pixel
// it read is the frame's, its C agrees with that pixel and the panel shows
// its values; a cross held still reads again when what its pixel shows
// changes. Also what the panel says outside the squares, and Ctrl+C.
#include "images/texture_upload.h"
#include "platform/clipboard.h"
#include "platform/opengl.h"
#include "platform/sdl/test_seam.h"
#include "scene/scene.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"
#include "shell/shader_export.h"
#include "shell/shell.h"
#include "support/clipboard_lock.h"
#include "support/combine_blocks.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

// Within `steps` of 1/255 of each other, as the frame stores channels.
::testing::AssertionResult withinSteps(const char* what, float expected, float actual, float steps) {
    if (std::fabs(std::round(expected * 255.0f) - std::round(actual * 255.0f)) <= steps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << ": expected " << expected * 255.0f << ", shown "
                                         << actual * 255.0f << ", more than " << steps << " steps apart";
}

// The panel's line that starts with `name` and a space, or empty.
std::string panelLine(const InspectorText& text, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int line = 0; line < text.lineCount; ++line) {
        const std::string& shown = text.lines[line].text;
        if (shown.compare(0, length, name) == 0 && shown.size() > length && shown[length] == ' ') {
            return shown;
        }
    }
    return {};
}

// The row a panel should show for a colour, as 0-255 channels.
::testing::AssertionResult panelShows(const InspectorText& text, const char* name, const Colour& colour) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%-5s %3d %3d %3d %3d", name, channelByte(colour.red),
                  channelByte(colour.green), channelByte(colour.blue), channelByte(colour.alpha));
    const std::string line = panelLine(text, name);
    if (line.compare(0, std::strlen(expected), expected) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "panel line \"" << line << "\", expected it to start \"" << expected
                                         << "\"";
}

// The tint the scene is opened with: slot 1's colour, the unlit fragment.
constexpr Colour variedTint{0.85f, 0.55f, 0.35f, 0.7f};

class Inspector : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell().settings.colorBits = 24;
        shell().settings.lasting.inspectorShown = true;
    }

    void TearDown() override {
        if (shell().currentScene) {
            for (int slot = 0; slot < 2; ++slot) {
                if (fixture[slot] != 0) {
                    SceneTestAccess::textures(*shell().currentScene)[replacedRow[slot]] = replaced[slot];
                    glDeleteTextures(1, &fixture[slot]);
                    fixture[slot] = 0;
                }
            }
        }
        ShellTest::TearDown();
    }

    void openScene(int width = 800, int height = 600) {
        ASSERT_NO_FATAL_FAILURE(openWindow(false, width, height));
        windowWidth = width;
        windowHeight = height;
        // Texels that change across a square in every channel, mipmapped as
        // the catalogue's are, so the read-back has to catch the level and
        // the filtering the pipeline used.
        Scene& scene = *shell().currentScene;
        for (int slot = 0; slot < 2; ++slot) {
            replacedRow[slot] = SceneTestAccess::state(scene).slotTexture[slot];
            GLuint& entry = SceneTestAccess::textures(scene)[replacedRow[slot]];
            replaced[slot] = entry;
            fixture[slot] = variedTexture(slot);
            entry = fixture[slot];
        }
        useTint(variedTint);
    }

    void useTint(const Colour& colour) {
        SceneState& state = SceneTestAccess::state(*shell().currentScene);
        tint = colour;
        state.slotRed[0] = colour.red;
        state.slotGreen[0] = colour.green;
        state.slotBlue[0] = colour.blue;
        state.slotAlpha[0] = colour.alpha;
    }

    // The combine view's designed blocks in the slots, under a white tint.
    void useCombineBlocks() {
        SceneState& state = SceneTestAccess::state(*shell().currentScene);
        const std::uint32_t first = state.textureTotal;
        blockPictures.push_back({"blocks0.png", combineBlockPicture(true)});
        blockPictures.push_back({"blocks1.png", combineBlockPicture(false)});
        ASSERT_TRUE(shell().currentScene->addPictures(blockPictures, false));
        state.slotTexture[0] = first;
        state.slotTexture[1] = first + 1;
        useTint({1.0f, 1.0f, 1.0f, 0.6f});
    }

    // One frame with the pointer over the pixel that holds this point of the
    // drawing space.
    const InspectorReadout& inspectAt(float x, float y) {
        drawFrameWithPointerOver(*shell().currentScene, pixelX(x), pixelY(y), windowHeight);
        return SceneTestAccess::inspected(*shell().currentScene);
    }

    int pixelX(float x) const { return static_cast<int>(std::floor((x + 0.5f) * windowWidth / 800.0f)); }
    int pixelY(float y) const { return static_cast<int>(std::floor((y + 0.5f) * windowHeight / 600.0f)); }

    // The frame's pixel there, drawn again with the inspector off and the
    // cross out of the window, read by the test itself.
    Texel framePixelWithoutInspector(int x, int y) {
        const auto bytes = pixelWithoutInspector(*shell().currentScene, x, y);
        return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f};
    }

    // What the inspector shows for a square, held against the frame and the
    // panel: C within `steps` of the frame's pixel.
    void expectTrueReadout(const InspectorReadout& readout, float x, float y, float steps = 1.0f) {
        ASSERT_TRUE(readout.pixelRead);
        ASSERT_TRUE(readout.sampled);
        const ViewSquare& square = readout.square;
        const bool preview = square.kind == ViewSquare::Kind::preview;
        if (square.kind == ViewSquare::Kind::combineSquare) {
            const SceneState& state = SceneTestAccess::state(*shell().currentScene);
            EXPECT_EQ(readout.environment.alpha, state.slotAlpha[1]) << "the constant is slot 2's colour";
        }

        const bool lit = SceneTestAccess::state(*shell().currentScene).lightingOn && !preview;
        if (!lit) {
            EXPECT_TRUE(withinSteps("unlit Cf red is the tint", tint.red, readout.fragment.red, 1.0f));
            EXPECT_TRUE(withinSteps("unlit Cf green is the tint", tint.green, readout.fragment.green, 1.0f));
            EXPECT_TRUE(withinSteps("unlit Cf blue is the tint", tint.blue, readout.fragment.blue, 1.0f));
        }
        EXPECT_EQ(readout.fragment.alpha, lit ? 1.0f : tint.alpha);

        // The pixel the inspector read is the frame's, and its C agrees with it.
        const Texel frame = framePixelWithoutInspector(pixelX(x), pixelY(y));
        EXPECT_EQ(readout.pixel.red, frame.red);
        EXPECT_EQ(readout.pixel.green, frame.green);
        EXPECT_EQ(readout.pixel.blue, frame.blue);
        EXPECT_TRUE(withinSteps("C red against the frame", readout.result.red, frame.red, steps));
        EXPECT_TRUE(withinSteps("C green against the frame", readout.result.green, frame.green, steps));
        EXPECT_TRUE(withinSteps("C blue against the frame", readout.result.blue, frame.blue, steps));
        EXPECT_TRUE(readout.agrees) << "tolerance " << readout.tolerance.red * 255 << " "
                                    << readout.tolerance.green * 255 << " " << readout.tolerance.blue * 255;

        // And the panel shows those values.
        const InspectorText& text = SceneTestAccess::inspectorText(*shell().currentScene);
        EXPECT_TRUE(panelShows(text, "Cf", readout.fragment));
        if (preview) {
            EXPECT_TRUE(panelShows(text, "Ct", {readout.texel[0].red, readout.texel[0].green, readout.texel[0].blue, 1}));
        } else {
            EXPECT_TRUE(panelShows(text, "Ct0", {readout.texel[0].red, readout.texel[0].green, readout.texel[0].blue, 1}));
            EXPECT_TRUE(panelShows(text, "Ct1", {readout.texel[1].red, readout.texel[1].green, readout.texel[1].blue, 1}));
            EXPECT_TRUE(panelShows(text, "C0", readout.unit0Result));
        }
        EXPECT_TRUE(panelShows(text, "C", readout.result));
    }

    int windowWidth = 800;
    int windowHeight = 600;
    Colour tint = variedTint;

private:
    static GLuint variedTexture(int slot) {
        constexpr int side = 256;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int checker = ((x / 16 + y / 16) % 2) * 40;
                pixels.push_back(static_cast<std::uint8_t>(slot == 0 ? x : 255 - y));
                pixels.push_back(static_cast<std::uint8_t>(slot == 0 ? 40 + y * 3 / 4 : 30 + checker + x / 2));
                pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + slot * 90) % 200 + checker / 2));
            }
        }
        const GLuint texture = createCatalogueTexture();
        uploadMipmappedRgb(side, side, pixels.data());
        return texture;
    }

    std::uint32_t replacedRow[2] = {};
    GLuint replaced[2] = {};
    GLuint fixture[2] = {};
    std::vector<AddedPicture> blockPictures;
};

// A point to inspect and the square it is on. Only the fields the probe
// names (not -1) are checked. `steps`: how far C may lie from the frame's
// pixel, in 1/255.
struct ProbePoint {
    std::string name;
    float x, y;
    ViewSquare expected;
    float steps;
};

// The modes' squares come within a step of the frame on llvmpipe.
constexpr float modeSteps = 1.0f;

ViewSquare squareOfKind(ViewSquare::Kind kind) {
    ViewSquare square;
    square.kind = kind;
    return square;
}

// Each grid square at a point of its own, so that no two see the same texels.
std::vector<ProbePoint> gridProbes() {
    std::vector<ProbePoint> probes;
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            const SquarePlace place = gridSquarePlace(row, column);
            ViewSquare expected = squareOfKind(ViewSquare::Kind::gridSquare);
            expected.unit0Mode = row;
            expected.unit1Mode = column;
            probes.push_back({"grid row " + std::to_string(row) + " column " + std::to_string(column),
                              place.x + place.side * (column + 1) / (textureModeCount + 1.0f),
                              place.y + place.side * (row + 1) / (textureModeCount + 1.0f), expected, modeSteps});
        }
    }
    return probes;
}

// Two points of each combination, whose texels differ, and each preview.
std::vector<ProbePoint> combinationProbes() {
    std::vector<ProbePoint> probes;
    for (int index = 0; index < combinationCount; ++index) {
        const SquarePlace place = combinationPlace(index);
        ViewSquare expected = squareOfKind(ViewSquare::Kind::combination);
        expected.combination = index;
        const std::string name = chosenCombinations[index].name[Language::english];
        probes.push_back({name + " low", place.x + place.side / 3.0f, place.y + place.side / 3.0f, expected, modeSteps});
        probes.push_back({name + " high", place.x + 200.0f, place.y + 30.0f, expected, modeSteps});
    }
    for (int slot = 0; slot < 2; ++slot) {
        const SquarePlace place = combinationPreviews.slot[slot];
        ViewSquare expected = squareOfKind(ViewSquare::Kind::preview);
        expected.slot = slot;
        probes.push_back({"preview of slot " + std::to_string(slot + 1), place.x + place.side / 3.0f,
                          place.y + place.side / 3.0f, expected, modeSteps});
    }
    return probes;
}

// Each combine square on its own block, where its function meets values
// inside its range. The inputs are read back within half a step: on the
// blocks a dot product carries that up to 2.5 steps, the other functions 1,
// each times the scale, and the pixel adds its own step.
std::vector<ProbePoint> combineProbes() {
    std::vector<ProbePoint> probes;
    for (int row = 0; row < combineScaleCount; ++row) {
        for (int column = 0; column < combineFunctionCount; ++column) {
            const GLint function = combineFunctionTable[column].value;
            const bool dot = function == GL_DOT3_RGB_ARB || function == GL_DOT3_RGBA_ARB;
            ViewSquare expected = squareOfKind(ViewSquare::Kind::combineSquare);
            expected.combineFunction = column;
            expected.combineScale = row;
            for (const CombineProbe probe : combineBlockProbes(row, column)) {
                probes.push_back({std::string(combineFunctionTable[column].name) + " x" +
                                      std::to_string(static_cast<int>(combineScales[row])) + " at " +
                                      std::to_string(probe.x) + ", " + std::to_string(probe.y),
                                  static_cast<float>(probe.x), static_cast<float>(probe.y), expected,
                                  1.0f + (dot ? 2.5f : 1.0f) * combineScales[row]});
            }
        }
    }
    return probes;
}

::testing::AssertionResult isTheSquare(const ViewSquare& expected, const ViewSquare& found) {
    const struct {
        const char* field;
        int wanted, got;
    } fields[] = {{"kind", static_cast<int>(expected.kind), static_cast<int>(found.kind)},
                  {"slot", expected.slot, found.slot},
                  {"combination", expected.combination, found.combination},
                  {"unit 0 mode", expected.unit0Mode, found.unit0Mode},
                  {"unit 1 mode", expected.unit1Mode, found.unit1Mode},
                  {"combine function", expected.combineFunction, found.combineFunction},
                  {"combine scale", expected.combineScale, found.combineScale}};
    for (const auto& field : fields) {
        if (field.wanted != -1 && field.wanted != field.got) {
            return ::testing::AssertionFailure() << "the inspector found " << field.field << " " << field.got
                                                 << ", the point is on " << field.wanted;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every square of every view, unlit and lit; in the combine view with slot
// 2's alpha (the constant GL_INTERPOLATE reads) at 0, 0.5 and 1, and, unlit,
// every result away from both clamps, so that a wrong function shows.
TEST_F(Inspector, EverySquareOfEveryViewShowsWhatItSampledAndTheFramesPixel) {
    // The modes' squares read no constant; slot 2's alpha stays as it starts.
    constexpr float startAlphaOfSlot2 = SceneState{}.slotAlpha[1];
    const struct {
        const char* view;
        bool grid, combine;
        std::vector<ProbePoint> (*probes)();
        std::vector<float> constantAlphas;
    } views[] = {
        {"grid", true, false, gridProbes, {startAlphaOfSlot2}},
        {"combinations", false, false, combinationProbes, {startAlphaOfSlot2}},
        {"combine", false, true, combineProbes, {0.0f, 0.5f, 1.0f}},
    };
    ASSERT_NO_FATAL_FAILURE(openScene());
    for (const auto& view : views) {
        SceneTestAccess::state(*shell().currentScene).viewBeneath = view.grid ? View::grid : View::combinations;
        shell().settings.lasting.lastingView = view.combine ? std::optional<View>(View::combine) : std::nullopt;
        if (view.combine) {
            ASSERT_NO_FATAL_FAILURE(useCombineBlocks());
        }
        for (const float constantAlpha : view.constantAlphas) {
            SceneTestAccess::state(*shell().currentScene).slotAlpha[1] = constantAlpha;
            for (const bool lit : {false, true}) {
                SceneTestAccess::state(*shell().currentScene).lightingOn = lit;
                for (const ProbePoint& probe : view.probes()) {
                    SCOPED_TRACE(::testing::Message() << view.view << ", " << probe.name << (lit ? ", lit" : ", unlit")
                                                      << ", slot 2 alpha " << constantAlpha);
                    const InspectorReadout& readout = inspectAt(probe.x, probe.y);
                    ASSERT_TRUE(isTheSquare(probe.expected, readout.square));
                    expectTrueReadout(readout, probe.x, probe.y, probe.steps);
                    if (view.combine && !lit) {
                        EXPECT_TRUE(insideCombineRange("C", readout.result));
                    }
                }
            }
        }
    }
}

// The cross held still while what the pixel shows changes: each change
// must give a fresh readout of the new frame, not the one kept from before.
// The point is on the addition, on grid row 2 column 2 and on the combine
// view's GL_INTERPOLATE at scale 2, whose constant is slot 2's alpha.
TEST_F(Inspector, AStillCrossReadsAgainWhenWhatThePixelShowsChanges) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    SceneState& state = SceneTestAccess::state(*shell().currentScene);
    const std::uint32_t otherTexture = state.slotTexture[1] + 1 == state.slotTexture[0] ? state.slotTexture[1] + 2
                                                                                        : state.slotTexture[1] + 1;
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"slot 1's colour", [&] { useTint({0.4f, 0.7f, 0.2f, 0.7f}); }},
        {"slot 2's texture", [&] { state.slotTexture[1] = otherTexture; }},
        {"S held", [&] { shell().keys['S'] = 1; }},
        {"lighting on", [&] { state.lightingOn = true; }},
        {"the grid view", [&] { state.viewBeneath = View::grid; }},
        {"the combine view", [&] { shell().settings.lasting.lastingView = View::combine; }},
        {"slot 2's alpha", [&] { state.slotAlpha[1] = 0.1f; }},
    };
    const float x = 450.0f;
    const float y = 250.0f;
    expectTrueReadout(inspectAt(x, y), x, y);
    Texel before = framePixelWithoutInspector(pixelX(x), pixelY(y));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        const InspectorReadout& readout = inspectAt(x, y);
        const Texel now = framePixelWithoutInspector(pixelX(x), pixelY(y));
        ASSERT_TRUE(now.red != before.red || now.green != before.green || now.blue != before.blue)
            << "the change leaves the pixel as it was, so a kept readout could not show";
        // Scale 2 doubles the inputs' rounding in the last two steps.
        expectTrueReadout(readout, x, y, shell().settings.lasting.lastingView ? 3.0f : modeSteps);
        before = now;
    }
    shell().keys['S'] = 0;
}

// A square's edge, a larger window (as full screen at another size draws),
// the help overlay held, and S held: the readout still belongs to the pixel.
TEST_F(Inspector, EdgesOtherSizesTheHelpAndTheSwapKeepTheReadoutTrue) {
    struct Case {
        const char* name;
        int width, height;
        bool grid;
        int key;
        float x, y;
        ViewSquare::Kind kind;
        int unit0Mode, unit1Mode;
    } cases[] = {
        {"first pixel of grid column 1", 800, 600, true, 0, 290.0f, 250.0f, ViewSquare::Kind::gridSquare, 2, 1},
        {"last pixel of grid column 0", 800, 600, true, 0, 289.0f, 250.0f, ViewSquare::Kind::gridSquare, 2, 0},
        {"1024 x 768, grid", 1024, 768, true, 0, 530.0f, 140.0f, ViewSquare::Kind::gridSquare, 3, 3},
        {"1024 x 768, addition", 1024, 768, false, 0, 400.0f, 100.0f, ViewSquare::Kind::combination, 0, 1},
        {"under the help overlay", 800, 600, true, 'H', 340.0f, 450.0f, ViewSquare::Kind::gridSquare, 0, 1},
        {"S held, subtraction", 800, 600, false, 'S', 600.0f, 200.0f, ViewSquare::Kind::combination, 4, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        shell().settings.screenWidth = row.width;
        shell().settings.screenHeight = row.height;
        ASSERT_NO_FATAL_FAILURE(openScene(row.width, row.height));
        SceneTestAccess::state(*shell().currentScene).viewBeneath = row.grid ? View::grid : View::combinations;
        shell().keys[row.key] = row.key != 0 ? 1 : 0;
        const InspectorReadout& readout = inspectAt(row.x, row.y);
        ASSERT_EQ(readout.square.kind, row.kind);
        EXPECT_EQ(readout.square.unit0Mode, row.unit0Mode);
        EXPECT_EQ(readout.square.unit1Mode, row.unit1Mode);
        // The frame to compare with keeps S (the swap is in the squares) but
        // not H, whose overlay covers the square after the pixel was read.
        if (row.key == 'H') {
            shell().keys['H'] = 0;
        }
        expectTrueReadout(readout, row.x, row.y);
        shell().keys[row.key] = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(Inspector, OutsideEverySquareOrTheFrameThePanelSaysSoAndReadsNothing) {
    struct Case {
        const char* name;
        float x, y;
        bool inFrame;
        const char* firstLine;
    } cases[] = {
        {"between the squares", 600.0f, 330.0f, true, "no square under the cross"},
        {"left of the window", -30.0f, 200.0f, false, "the cross is outside the frame"},
        {"above the window", 300.0f, 650.0f, false, "the cross is outside the frame"},
        {"far below", 300.0f, -5000.0f, false, "the cross is outside the frame"},
    };
    ASSERT_NO_FATAL_FAILURE(openScene());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const InspectorReadout& readout = inspectAt(row.x, row.y);
        EXPECT_EQ(readout.square.kind, ViewSquare::Kind::none);
        EXPECT_EQ(readout.pixelRead, row.inFrame);
        EXPECT_FALSE(readout.sampled);
        const InspectorText& text = SceneTestAccess::inspectorText(*shell().currentScene);
        ASSERT_EQ(text.lineCount, 1);
        EXPECT_EQ(text.lines[0].text, row.firstLine);
    }
}

TEST_F(Inspector, CtrlCPutsTheSquaresCallsOnTheClipboard) {
    const DisplayClipboardLock clipboardToMyself;
    ASSERT_NO_FATAL_FAILURE(openScene());
    ASSERT_TRUE(copyTextToClipboard(shell().windowHandle, "before"));
    const SquarePlace addition = combinationPlace(1);
    pressKey(VK_CONTROL);
    pressKey('C');
    inspectAt(addition.x + 50.0f, addition.y + 50.0f);
    EXPECT_FALSE(pressStillWaiting('C')) << "the copy takes the C";
    releaseKey(VK_CONTROL);
    EXPECT_EQ(clipboardText(shell().windowHandle),
              "glActiveTextureARB(GL_TEXTURE0_ARB);\n"
              "glEnable(GL_TEXTURE_2D);\n"
              "glBindTexture(GL_TEXTURE_2D, texture0); // povala_2x.jpg\n"
              "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);\n"
              "glActiveTextureARB(GL_TEXTURE1_ARB);\n"
              "glEnable(GL_TEXTURE_2D);\n"
              "glBindTexture(GL_TEXTURE_2D, texture1); // alpha/sun1.jpg\n"
              "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);\n"
              "glColor4f(0.85f, 0.55f, 0.35f, 0.7f);\n");

    // Outside every square there are no calls, and the clipboard keeps its text.
    ASSERT_TRUE(copyTextToClipboard(shell().windowHandle, "kept"));
    pressKey(VK_CONTROL);
    pressKey('C');
    inspectAt(600.0f, 330.0f);
    releaseKey(VK_CONTROL);
    EXPECT_EQ(clipboardText(shell().windowHandle), "kept");
}

// Drawn by the shaders, Ctrl+C copies the calls and the shaders as
// --export-glsl writes them for the square, its inputs and their values said.
TEST_F(Inspector, WithTheShadersCtrlCCopiesTheShadersAsTheyAreExported) {
    const DisplayClipboardLock clipboardToMyself;
    ASSERT_NO_FATAL_FAILURE(openScene());
    Scene& scene = *shell().currentScene;
    ASSERT_EQ(scene.chooseRenderer(RendererKind::shaders, shell().settings.lasting), nullptr);
    const SquarePlace addition = combinationPlace(1);
    pressKey(VK_CONTROL);
    pressKey('C');
    inspectAt(addition.x + 50.0f, addition.y + 50.0f);
    releaseKey(VK_CONTROL);
    const std::string copied = clipboardText(shell().windowHandle);

    const std::optional<ShaderState> state = scene.inspectedShaderState();
    ASSERT_TRUE(state.has_value());
    const TempDir folder;
    ASSERT_EQ(exportShaders(*state, folder.path()), "");
    const auto exported = [&folder](const char* name) {
        std::ifstream file(folder.path() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string vertexHeading = "\n// vertex shader (GLSL 1.10)\n";
    const std::string fragmentHeading = "\n// fragment shader (GLSL 1.10)\n";
    const std::string::size_type vertex = copied.find(vertexHeading);
    const std::string::size_type fragment = copied.find(fragmentHeading);
    ASSERT_NE(vertex, std::string::npos) << copied;
    ASSERT_NE(fragment, std::string::npos) << copied;
    EXPECT_EQ(copied.rfind("glActiveTextureARB(GL_TEXTURE0_ARB);\n", 0), 0u) << copied;
    EXPECT_EQ(copied.substr(vertex + vertexHeading.size(), fragment - vertex - vertexHeading.size()),
              exported("layerfold.vert"));
    EXPECT_EQ(copied.substr(fragment + fragmentHeading.size()), exported("layerfold.frag"));
    EXPECT_NE(copied.find("//   uniform vec4 primaryColour = vec4(0.85, 0.55, 0.35, 0.7);"), std::string::npos)
        << "the colour the square was drawn with: " << copied;
}

}  // namespace
