// C and the combine view in a real scene: on and off, P underneath it, and a
// driver without the combiner, where C only says so.
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/settings.h"
#include "shell/window_procedure.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class CombineView : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.colorBits = 24;
        openWindow(false);
        const POINT away{-100, -100};
        platform_seam::placeCursor(&away);
    }

    void pressC() {
        keys['C'] = 1;
        drawFrameAsTheLoopDoes(*currentScene);
        EXPECT_EQ(keys['C'], 0) << "C acts once";
    }

    // A frame between the notice's corner row and the frame-rate figure's row.
    std::vector<std::uint8_t> frameAboveTheNotice() {
        drawFrameAsTheLoopDoes(*currentScene);
        std::vector<std::uint8_t> pixels(800 * 540 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 40, 800, 540, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

TEST_F(CombineView, CShowsItAndCAgainReturnsToTheViewThatWasShown) {
    SceneTestAccess::state(*currentScene).viewBeneath = View::grid;
    const std::vector<std::uint8_t> grid = frameAboveTheNotice();
    pressC();
    EXPECT_TRUE(settings.lasting.lastingView == View::combine);
    EXPECT_NE(frameAboveTheNotice(), grid);
    // P underneath it switches the view C returns to.
    keys['P'] = 1;
    drawFrameAsTheLoopDoes(*currentScene);
    EXPECT_EQ(SceneTestAccess::state(*currentScene).viewBeneath, View::combinations);
    pressC();
    EXPECT_FALSE(settings.lasting.lastingView.has_value());
    SceneTestAccess::state(*currentScene).viewBeneath = View::grid;
    EXPECT_EQ(frameAboveTheNotice(), grid) << "the grid as before: the combine view left unit 1 as it found it";
    // Ctrl+C is the inspector's, not C's.
    keys['C'] = 1;
    keys[VK_CONTROL] = 1;
    drawFrameAsTheLoopDoes(*currentScene);
    keys[VK_CONTROL] = 0;
    EXPECT_FALSE(settings.lasting.lastingView.has_value());
}

TEST_F(CombineView, WithoutTheCombinerCSaysWhatIsMissingAndNothingElseChanges) {
    SceneTestAccess::hideCombiner(*currentScene, "GL_ARB_texture_env_dot3");
    const std::vector<std::uint8_t> before = frameAboveTheNotice();
    pressC();
    EXPECT_FALSE(settings.lasting.lastingView.has_value());
    EXPECT_NE(std::strstr(SceneTestAccess::notice(*currentScene), "GL_ARB_texture_env_dot3"), nullptr)
        << SceneTestAccess::notice(*currentScene);
    EXPECT_EQ(frameAboveTheNotice(), before);
    useEnglish(0);
    pressC();
    EXPECT_NE(std::strstr(SceneTestAccess::notice(*currentScene), "kombinator textur nie je podporovany"), nullptr)
        << SceneTestAccess::notice(*currentScene);
}

}  // namespace
