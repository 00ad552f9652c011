// Frames into pictures: the back buffer read as it is, and a framebuffer
// object for a frame larger than a window, read the same way.
#include "scene/output/frame_capture.h"
#include "shell/render_window.h"
#include "support/shell_fixture.h"

#include <array>

namespace {

class FrameCapture : public ShellTest {};

std::array<int, 3> pixelAt(const Picture& picture, int x, int y) {
    const std::uint8_t* pixel = picture.pixels.get() + y * picture.rowBytes + x * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

// A frame of two halves: the left one red, the right one blue, drawn by clears.
void drawHalves(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(width / 2, 0, width - width / 2, height);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(FrameCapture, AFramebufferObjectTakesAFrameLargerThanTheWindow) {
    openWindow(false);
    constexpr int width = 1500;
    constexpr int height = 1100;
    {
        const std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(width, height);
        ASSERT_TRUE(target) << "llvmpipe has GL_EXT_framebuffer_object";
        drawHalves(width, height);
        const std::unique_ptr<Picture> frame = readFramePicture(width, height);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, width);
        EXPECT_EQ(frame->height, height);
        EXPECT_EQ(pixelAt(*frame, 0, 0), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(pixelAt(*frame, width / 2 - 1, height - 1), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(pixelAt(*frame, width / 2, height - 1), (std::array<int, 3>{0, 0, 255}));
        EXPECT_EQ(pixelAt(*frame, width - 1, 0), (std::array<int, 3>{0, 0, 255}));
    }
    // Gone, it gives the window back: the back buffer is drawn and read again.
    drawHalves(800, 600);
    const std::unique_ptr<Picture> window = readFramePicture(800, 600);
    ASSERT_TRUE(window);
    EXPECT_EQ(pixelAt(*window, 399, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixelAt(*window, 400, 599), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameCapture, NoTargetOrPictureOfNoSize) {
    openWindow(false);
    EXPECT_FALSE(OffscreenTarget::create(0, 600));
    EXPECT_FALSE(readFramePicture(800, 0));
}

}  // namespace
