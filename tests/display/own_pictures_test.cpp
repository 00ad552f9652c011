// Pictures dropped on the real window: the drop comes in as SDL's events do
// (no tool here can act as a drag source under Xvfb), runs through the layer's
// WM_DROPFILES and the window procedure, and the picture is drawn in the slot.
#include "platform/sdl/test_seam.h"
#include "scene/scene.h"
#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"
#include "shell/picture_intake.h"
#include "shell/shell.h"
#include "support/png_fixture.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A PNG of one colour; with an alpha channel when `alpha` is below 255.
std::string solidPng(int width, int height, std::array<int, 3> colour, int alpha = 255) {
    png_fixture::PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = alpha < 255 ? 6 : 2;  // RGBA, RGB
    for (int pixel = 0; pixel < width * height; ++pixel) {
        recipe.samples.insert(recipe.samples.end(), {static_cast<std::uint16_t>(colour[0]),
                                                     static_cast<std::uint16_t>(colour[1]),
                                                     static_cast<std::uint16_t>(colour[2])});
        if (alpha < 255) {
            recipe.samples.push_back(static_cast<std::uint16_t>(alpha));
        }
    }
    return png_fixture::writePng(recipe);
}

class OwnPictures : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell().settings.colorBits = 24;
        shell().addedPictures.clear();
        shell().commandLinePictureSlots = 0;
        openWindow(false);
    }

    void TearDown() override {
        ShellTest::TearDown();
        shell().addedPictures.clear();
    }

    // Drops the files on the window and handles the messages that brings.
    void drop(const std::vector<std::string>& paths) {
        ASSERT_TRUE(platform_seam::dropFiles(shell().windowHandle, paths));
        settleMessages();
    }

    // The middle of a slot's preview in the three-combination view, after a frame.
    std::array<int, 3> previewColour(int slot) {
        const POINT away{-100, -100};
        platform_seam::placeCursor(&away);
        drawFrameAsTheLoopDoes(*shell().currentScene);
        const int x = slot == 0 ? 380 : 630;
        std::uint8_t rgb[3] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, 480, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    SceneState& state() { return SceneTestAccess::state(*shell().currentScene); }

    TempDir folder;
};

TEST_F(OwnPictures, ADroppedPictureGoesToTheEndOfTheListAndIntoTheSelectedSlot) {
    const std::string red = folder.write("Obrázky/červená.png", solidPng(96, 64, {200, 40, 40}));
    const std::string green = folder.write("zelená.png", solidPng(30, 300, {40, 200, 60}));
    state().selectedSlot = 0;
    drop({red, green});
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
    ASSERT_EQ(shell().addedPictures.size(), 2u);
    EXPECT_EQ(shell().addedPictures[0].name, "červená.png");
    EXPECT_EQ(shell().addedPictures[1].picture->width, 32) << "30 is nearest 32";
    EXPECT_EQ(shell().addedPictures[1].picture->height, 256) << "300 is nearest 256";
    EXPECT_EQ(state().textureTotal, 30u);
    EXPECT_EQ(state().slotTexture[0], 28u) << "the first dropped picture, into slot 1";
    EXPECT_EQ(state().slotTexture[1], 24u) << "slot 2 keeps its texture";
    EXPECT_EQ(previewColour(0), (std::array<int, 3>{200, 40, 40}));

    // Keypad + runs on into the second picture and stops at the end of the list.
    pressKey(VK_ADD);
    drawFrameAsTheLoopDoes(*shell().currentScene);
    EXPECT_EQ(state().slotTexture[0], 29u);
    pressKey(VK_ADD);
    drawFrameAsTheLoopDoes(*shell().currentScene);
    EXPECT_EQ(state().slotTexture[0], 29u);
    EXPECT_EQ(previewColour(0), (std::array<int, 3>{40, 200, 60}));
}

TEST_F(OwnPictures, APictureWithAlphaBecomesAnRgbaTexture) {
    const std::string glass = folder.write("glass.png", solidPng(16, 16, {250, 250, 0}, 64));
    drop({glass});
    ASSERT_EQ(shell().addedPictures.size(), 1u);
    EXPECT_EQ(shell().addedPictures[0].picture->channels, 4);
    // Slot 2, selected at start, shows it; the preview modulates the colour only.
    EXPECT_EQ(state().slotTexture[1], 28u);
    EXPECT_EQ(previewColour(1), (std::array<int, 3>{250, 250, 0}));
}

// A see-through picture on unit 1 in GL_DECAL: the inspector reads its alpha
// at the pixel, and the equations with it give the frame's pixel.
TEST_F(OwnPictures, TheInspectorReadsAnRgbaPicturesAlpha) {
    drop({folder.write("glass.png", solidPng(16, 16, {250, 250, 0}, 64))});
    ASSERT_EQ(state().slotTexture[1], 28u);
    state().viewBeneath = View::grid;
    shell().settings.lasting.inspectorShown = true;
    const SquarePlace decal = gridSquarePlace(textureModeIndex(GL_MODULATE), textureModeIndex(GL_DECAL));
    const POINT pointer{decal.x + 40, 600 - 1 - (decal.y + 40)};
    platform_seam::placeCursor(&pointer);
    drawFrameAsTheLoopDoes(*shell().currentScene);
    const InspectorReadout& readout = SceneTestAccess::inspected(*shell().currentScene);
    ASSERT_TRUE(readout.sampled);
    EXPECT_TRUE(readout.texel[1].hasAlpha);
    EXPECT_NEAR(readout.texel[1].alpha, 64.0f / 255.0f, 1.0f / 255.0f);
    EXPECT_FALSE(readout.texel[0].hasAlpha) << "the catalogue's textures are RGB";
    EXPECT_NEAR(readout.result.red, readout.pixel.red, 1.5f / 255.0f);
    EXPECT_NEAR(readout.result.green, readout.pixel.green, 1.5f / 255.0f);
    EXPECT_NEAR(readout.result.blue, readout.pixel.blue, 1.5f / 255.0f);
    EXPECT_TRUE(readout.agrees);
    // The decal lets a quarter of the picture through: the result is neither texel.
    EXPECT_GT(std::fabs(readout.result.blue - readout.texel[1].blue), 0.1f);
    const InspectorText& text = SceneTestAccess::inspectorText(*shell().currentScene);
    bool named = false;
    for (int line = 0; line < text.lineCount; ++line) {
        named = named || std::string(text.lines[line].text).find("C = C0*(1 - At1) + Ct1*At1") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the RGBA texture's equation";
    shell().settings.lasting.inspectorShown = false;
}

TEST_F(OwnPictures, PicturesThatCannotBeReadAreToldAndTheSceneGoesOn) {
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"not a picture", folder.write("notes.png", "just some text"), "not a PNG, JPEG or BMP picture"},
        {"truncated", folder.write("cut.png", solidPng(64, 64, {1, 2, 3}).substr(0, 60)), "truncated"},
        {"a folder", folder.path(), "is a folder"},
        {"missing", folder.path() + "/nothing-here.png", "no such file"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        drop({row.path});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, row.path + ": " + row.reason);
        EXPECT_EQ(boxes[0].caption, "Picture not added");
        EXPECT_EQ(boxes[0].owner, shell().windowHandle);
        EXPECT_TRUE(shell().addedPictures.empty());
        ASSERT_TRUE(shell().currentScene);
        EXPECT_EQ(state().textureTotal, 28u);
        EXPECT_EQ(state().slotTexture[1], 24u);
    }
    // A good picture after bad ones in the same drop still comes in.
    boxes.clear();
    drop({cases[0].path, folder.write("fine.png", solidPng(8, 8, {9, 9, 9}))});
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(shell().addedPictures.size(), 1u);
    EXPECT_EQ(state().slotTexture[1], 28u);
}

TEST_F(OwnPictures, TheSixtyFifthPictureIsRefusedWithAMessage) {
    std::vector<std::string> paths;
    for (int index = 0; index < 66; ++index) {
        paths.push_back(folder.write("many/" + std::to_string(index) + ".png", solidPng(4, 4, {index, 0, 0})));
    }
    drop(paths);
    EXPECT_EQ(shell().addedPictures.size(), 64u);
    EXPECT_EQ(state().textureTotal, 28u + 64u);
    ASSERT_EQ(boxes.size(), 1u) << "one message for the drop, not one per picture left out";
    EXPECT_EQ(boxes[0].text, "no more than 64 pictures can be added; 2 left out: " + paths[64] + ", " + paths[65]);
    EXPECT_EQ(boxes[0].caption, "Picture not added");
}

TEST_F(OwnPictures, DroppedPicturesStayInTheListOverANewScene) {
    drop({folder.write("a.png", solidPng(8, 8, {10, 20, 30}))});
    ASSERT_EQ(shell().addedPictures.size(), 1u);
    closeWindow();
    openWindow(false);
    EXPECT_EQ(state().textureTotal, 29u) << "the new scene made a texture of it too";
    EXPECT_EQ(state().slotTexture[1], 24u) << "a new scene starts with the slots' own textures";
    state().slotTexture[1] = 28;
    EXPECT_EQ(previewColour(1), (std::array<int, 3>{10, 20, 30}));
}

}  // namespace
