// The inspector against the real scene: for every square of both views, lit
// and unlit, on textures whose texels vary across the square, the values it
// shows are the equations module's from the inputs it read back, and its
// result is the frame's own pixel. Also what the panel says outside the
// squares, and Ctrl+C.
#include "images/texture_upload.h"
#include "platform/clipboard.h"
#include "platform/opengl.h"
#include "platform/sdl/test_seam.h"
#include "scene/scene.h"
#include "scene/texture_combine.h"
#include "scene/texture_env.h"
#include "scene/view_layout.h"
#include "shell/render_window.h"
#include "shell/settings.h"
#include "shell/window_procedure.h"
#include "support/clipboard_lock.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Inside 1/255 of each other, as the frame stores channels.
::testing::AssertionResult withinOneStep(const char* what, float expected, float actual) {
    if (std::fabs(std::round(expected * 255.0f) - std::round(actual * 255.0f)) <= 1.0f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << ": expected " << expected * 255.0f << ", shown "
                                         << actual * 255.0f;
}

::testing::AssertionResult sameColour(const char* what, const Colour& expected, const Colour& actual) {
    for (const auto& [name, wanted, got] : {std::tuple{"red", expected.red, actual.red},
                                            std::tuple{"green", expected.green, actual.green},
                                            std::tuple{"blue", expected.blue, actual.blue},
                                            std::tuple{"alpha", expected.alpha, actual.alpha}}) {
        if (wanted != got) {
            return ::testing::AssertionFailure() << what << " " << name << ": the equations give " << wanted * 255
                                                 << ", the inspector holds " << got * 255;
        }
    }
    return ::testing::AssertionSuccess();
}

// The panel's line that starts with `name` and a space, or empty.
std::string panelLine(const InspectorText& text, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int line = 0; line < text.lineCount; ++line) {
        if (std::strncmp(text.lines[line].text, name, length) == 0 && text.lines[line].text[length] == ' ') {
            return text.lines[line].text;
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

class Inspector : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.colorBits = 24;
        settings.lasting.inspectorShown = true;
    }

    void TearDown() override {
        if (currentScene) {
            Scene& scene = *currentScene;
            for (int slot = 0; slot < 2; ++slot) {
                if (fixture[slot] != 0) {
                    SceneTestAccess::textures(scene)[SceneTestAccess::state(scene).slotTexture[slot]] = replaced[slot];
                    glDeleteTextures(1, &fixture[slot]);
                    fixture[slot] = 0;
                }
            }
        }
        ShellTest::TearDown();
    }

    void openScene(int width = 800, int height = 600) {
        openWindow(false, width, height);
        windowWidth = width;
        windowHeight = height;
        // Texels that change across a square in every channel, mipmapped as
        // the catalogue's are, so the read-back has to catch the level and
        // the filtering the pipeline used.
        Scene& scene = *currentScene;
        for (int slot = 0; slot < 2; ++slot) {
            GLuint& entry = SceneTestAccess::textures(scene)[SceneTestAccess::state(scene).slotTexture[slot]];
            replaced[slot] = entry;
            fixture[slot] = variedTexture(slot);
            entry = fixture[slot];
        }
        SceneState& state = SceneTestAccess::state(scene);
        state.slotRed[0] = 0.85f;
        state.slotGreen[0] = 0.55f;
        state.slotBlue[0] = 0.35f;
        state.slotAlpha[0] = 0.7f;
    }

    // One frame with the pointer over the pixel that holds this point of the
    // drawing space.
    const InspectorReadout& inspectAt(float x, float y) {
        const auto pixelX = static_cast<int>(std::floor((x + 0.5f) * windowWidth / 800.0f));
        const auto pixelY = static_cast<int>(std::floor((y + 0.5f) * windowHeight / 600.0f));
        drawFrameWithPointerOver(*currentScene, pixelX, pixelY, windowHeight);
        return SceneTestAccess::inspected(*currentScene);
    }

    // The frame's pixel there, drawn again with the inspector off and the
    // cross out of the window, read by the test itself.
    Texel framePixelWithoutInspector(int pixelX, int pixelY) {
        const auto bytes = pixelWithoutInspector(*currentScene, pixelX, pixelY);
        return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f};
    }

    // Everything the inspector shows for a square, checked against the
    // equations module and the frame.
    void expectTrueReadout(const InspectorReadout& readout, float x, float y) {
        ASSERT_TRUE(readout.pixelRead);
        ASSERT_TRUE(readout.sampled);
        const ViewSquare& square = readout.square;
        const bool preview = square.kind == ViewSquare::Kind::preview;
        const GLenum unit0 = preview ? GL_MODULATE : static_cast<GLenum>(textureModeTable[square.unit0Mode].value);
        const Colour unit0Result = applyTextureMode(unit0, readout.fragment, readout.texel[0]);
        EXPECT_TRUE(sameColour("C0", unit0Result, readout.unit0Result));
        Colour result = unit0Result;
        if (square.kind == ViewSquare::Kind::combineSquare) {
            const SceneState& state = SceneTestAccess::state(*currentScene);
            const Colour constant{state.slotRed[1], state.slotGreen[1], state.slotBlue[1], state.slotAlpha[1]};
            EXPECT_EQ(readout.environment.alpha, constant.alpha) << "the constant is slot 2's colour";
            result = applyCombine(square.combineFunction, combineScales[square.combineScale], unit0Result,
                                  readout.texel[1], constant);
        } else if (!preview) {
            result = applyTextureMode(static_cast<GLenum>(textureModeTable[square.unit1Mode].value), unit0Result,
                                      readout.texel[1]);
        }
        EXPECT_TRUE(sameColour("C", result, readout.result));

        const bool lit = SceneTestAccess::state(*currentScene).lightingOn && !preview;
        const Colour tint{0.85f, 0.55f, 0.35f, 0.7f};
        if (!lit) {
            EXPECT_TRUE(withinOneStep("unlit Cf red is the tint", tint.red, readout.fragment.red));
            EXPECT_TRUE(withinOneStep("unlit Cf green is the tint", tint.green, readout.fragment.green));
            EXPECT_TRUE(withinOneStep("unlit Cf blue is the tint", tint.blue, readout.fragment.blue));
        }
        EXPECT_EQ(readout.fragment.alpha, lit ? 1.0f : tint.alpha);

        // The pixel the inspector read is the frame's, and the result agrees with it.
        const int pixelX = static_cast<int>(std::floor((x + 0.5f) * windowWidth / 800.0f));
        const int pixelY = static_cast<int>(std::floor((y + 0.5f) * windowHeight / 600.0f));
        const Texel frame = framePixelWithoutInspector(pixelX, pixelY);
        EXPECT_EQ(readout.pixel.red, frame.red);
        EXPECT_EQ(readout.pixel.green, frame.green);
        EXPECT_EQ(readout.pixel.blue, frame.blue);
        EXPECT_TRUE(withinOneStep("C red against the frame", result.red, frame.red));
        EXPECT_TRUE(withinOneStep("C green against the frame", result.green, frame.green));
        EXPECT_TRUE(withinOneStep("C blue against the frame", result.blue, frame.blue));
        EXPECT_TRUE(readout.agrees);

        // And the panel shows those values.
        const InspectorText& text = SceneTestAccess::inspectorText(*currentScene);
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

    GLuint replaced[2] = {};
    GLuint fixture[2] = {};
};

// Points inside a square away from its centre, so the texels there are not
// the same for every square: a third of the way in from the lower left. The
// pointer is in whole pixels.
struct InsidePoint {
    float x, y;
};
InsidePoint thirdOf(const SquarePlace& place) {
    return {static_cast<float>(place.x + place.side / 3), static_cast<float>(place.y + place.side / 3)};
}

TEST_F(Inspector, EveryGridSquareShowsTheEquationsOfWhatItSampledAndTheFramesPixel) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    SceneTestAccess::state(*currentScene).showAllCombinations = true;
    for (const bool lit : {false, true}) {
        SceneTestAccess::state(*currentScene).lightingOn = lit;
        for (int row = 0; row < textureModeCount; ++row) {
            for (int column = 0; column < textureModeCount; ++column) {
                SCOPED_TRACE(::testing::Message() << (lit ? "lit" : "unlit") << " grid row " << row << " column "
                                                  << column);
                const InsidePoint point = thirdOf(gridSquarePlace(row, column));
                const InspectorReadout& readout = inspectAt(point.x, point.y);
                ASSERT_EQ(readout.square.kind, ViewSquare::Kind::gridSquare);
                EXPECT_EQ(readout.square.unit0Mode, row);
                EXPECT_EQ(readout.square.unit1Mode, column);
                expectTrueReadout(readout, point.x, point.y);
            }
        }
    }
}

TEST_F(Inspector, EachCombinationAndPreviewShowsTheEquationsOfWhatItSampledAndTheFramesPixel) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    for (const bool lit : {false, true}) {
        SceneTestAccess::state(*currentScene).lightingOn = lit;
        for (int index = 0; index < combinationCount; ++index) {
            SCOPED_TRACE(::testing::Message() << (lit ? "lit " : "unlit ") << chosenCombinations[index].name[Language::english]);
            // Two points each: the texels differ between them.
            const SquarePlace place = combinationPlace(index);
            for (const InsidePoint point : {thirdOf(place), InsidePoint{place.x + 200.0f, place.y + 30.0f}}) {
                const InspectorReadout& readout = inspectAt(point.x, point.y);
                ASSERT_EQ(readout.square.kind, ViewSquare::Kind::combination);
                EXPECT_EQ(readout.square.combination, index);
                expectTrueReadout(readout, point.x, point.y);
            }
        }
        for (int slot = 0; slot < 2; ++slot) {
            SCOPED_TRACE(::testing::Message() << (lit ? "lit" : "unlit") << " preview of slot " << slot + 1);
            const InsidePoint point = thirdOf(combinationPreviews.slot[slot]);
            const InspectorReadout& readout = inspectAt(point.x, point.y);
            ASSERT_EQ(readout.square.kind, ViewSquare::Kind::preview);
            EXPECT_EQ(readout.square.slot, slot);
            expectTrueReadout(readout, point.x, point.y);
        }
    }
}

// The combine view: every function at every scale, unlit and lit, with slot
// 2's alpha (the constant GL_INTERPOLATE reads) at 0, 0.5 and 1. The texels
// vary across the squares, so clamping after scaling, ADD_SIGNED's -0.5,
// SUBTRACT's floor and the dot products all meet values on both sides.
TEST_F(Inspector, EveryCombineSquareShowsTheCombinersEquationsAndTheFramesPixel) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    settings.lasting.combineViewShown = true;
    for (const float constantAlpha : {0.0f, 0.5f, 1.0f}) {
        SceneTestAccess::state(*currentScene).slotAlpha[1] = constantAlpha;
        for (const bool lit : {false, true}) {
            SceneTestAccess::state(*currentScene).lightingOn = lit;
            for (int row = 0; row < combineScaleCount; ++row) {
                for (int column = 0; column < combineFunctionCount; ++column) {
                    SCOPED_TRACE(::testing::Message() << combineFunctionTable[column].name << " x"
                                                      << combineScales[row] << (lit ? " lit" : " unlit")
                                                      << ", slot 2 alpha " << constantAlpha);
                    const InsidePoint point = thirdOf(combineSquarePlace(row, column));
                    const InspectorReadout& readout = inspectAt(point.x, point.y);
                    ASSERT_EQ(readout.square.kind, ViewSquare::Kind::combineSquare);
                    EXPECT_EQ(readout.square.combineFunction, column);
                    EXPECT_EQ(readout.square.combineScale, row);
                    expectTrueReadout(readout, point.x, point.y);
                }
            }
        }
    }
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
        settings.screenWidth = row.width;
        settings.screenHeight = row.height;
        ASSERT_NO_FATAL_FAILURE(openScene(row.width, row.height));
        SceneTestAccess::state(*currentScene).showAllCombinations = row.grid;
        keys[row.key] = row.key != 0 ? 1 : 0;
        const InspectorReadout& readout = inspectAt(row.x, row.y);
        ASSERT_EQ(readout.square.kind, row.kind);
        EXPECT_EQ(readout.square.unit0Mode, row.unit0Mode);
        EXPECT_EQ(readout.square.unit1Mode, row.unit1Mode);
        // The frame to compare with keeps S (the swap is in the squares) but
        // not H, whose overlay covers the square after the pixel was read.
        if (row.key == 'H') {
            keys['H'] = 0;
        }
        expectTrueReadout(readout, row.x, row.y);
        keys[row.key] = 0;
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
        const InspectorText& text = SceneTestAccess::inspectorText(*currentScene);
        ASSERT_EQ(text.lineCount, 1);
        EXPECT_STREQ(text.lines[0].text, row.firstLine);
    }
}

TEST_F(Inspector, CtrlCPutsTheSquaresCallsOnTheClipboard) {
    const DisplayClipboardLock clipboardToMyself;
    ASSERT_NO_FATAL_FAILURE(openScene());
    ASSERT_TRUE(copyTextToClipboard(windowHandle, "before"));
    const SquarePlace addition = combinationPlace(1);
    keys['C'] = 1;
    keys[VK_CONTROL] = 1;
    inspectAt(addition.x + 50.0f, addition.y + 50.0f);
    EXPECT_EQ(keys['C'], 0) << "the copy takes the C";
    keys[VK_CONTROL] = 0;
    EXPECT_EQ(clipboardText(windowHandle),
              "glActiveTextureARB(GL_TEXTURE0_ARB);\n"
              "glEnable(GL_TEXTURE_2D);\n"
              "glBindTexture(GL_TEXTURE_2D, texture0); // povala_2x.jpg\n"
              "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);\n"
              "glActiveTextureARB(GL_TEXTURE1_ARB);\n"
              "glEnable(GL_TEXTURE_2D);\n"
              "glBindTexture(GL_TEXTURE_2D, texture1); // alpha/sun1.jpg\n"
              "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);\n"
              "glColor4f(0.85f, 0.55f, 0.35f, 0.70f);\n");

    // Outside every square there are no calls, and the clipboard keeps its text.
    ASSERT_TRUE(copyTextToClipboard(windowHandle, "kept"));
    keys['C'] = 1;
    keys[VK_CONTROL] = 1;
    inspectAt(600.0f, 330.0f);
    keys[VK_CONTROL] = 0;
    EXPECT_EQ(clipboardText(windowHandle), "kept");
}

}  // namespace
