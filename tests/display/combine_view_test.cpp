// C and the combine view in a real scene: on and off, P underneath it, and a
// driver without the combiner, where C only says so.
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class CombineView : public OpenWindowTest {
protected:
    void pressC() {
        pressKey('C');
        drawFrameAsTheLoopDoes(*shell().currentScene);
        EXPECT_FALSE(pressStillWaiting('C')) << "C acts once";
    }

    // A frame between the notice's corner row and the frame-rate figure's row.
    std::vector<std::uint8_t> frameAboveTheNotice() {
        drawFrameAsTheLoopDoes(*shell().currentScene);
        return backBufferPixels(0, 40, 800, 540);
    }
};

TEST_F(CombineView, CShowsItAndCAgainReturnsToTheViewThatWasShown) {
    SceneTestAccess::state(*shell().currentScene).viewBeneath = View::grid;
    const std::vector<std::uint8_t> grid = frameAboveTheNotice();
    pressC();
    EXPECT_TRUE(shell().settings.lasting.lastingView == View::combine);
    EXPECT_NE(frameAboveTheNotice(), grid);
    // P underneath it switches the view C returns to.
    pressKey('P');
    drawFrameAsTheLoopDoes(*shell().currentScene);
    EXPECT_EQ(SceneTestAccess::state(*shell().currentScene).viewBeneath, View::combinations);
    pressC();
    EXPECT_FALSE(shell().settings.lasting.lastingView.has_value());
    SceneTestAccess::state(*shell().currentScene).viewBeneath = View::grid;
    EXPECT_EQ(frameAboveTheNotice(), grid) << "the grid as before: the combine view left unit 1 as it found it";
    // Ctrl+C is the inspector's, not C's.
    pressKey(VK_CONTROL);
    pressKey('C');
    drawFrameAsTheLoopDoes(*shell().currentScene);
    releaseKey(VK_CONTROL);
    EXPECT_FALSE(shell().settings.lasting.lastingView.has_value());
}

TEST_F(CombineView, WithoutTheCombinerCSaysWhatIsMissingAndNothingElseChanges) {
    SceneTestAccess::hideCombiner(*shell().currentScene, "GL_ARB_texture_env_dot3");
    const std::vector<std::uint8_t> before = frameAboveTheNotice();
    pressC();
    EXPECT_FALSE(shell().settings.lasting.lastingView.has_value());
    EXPECT_NE(std::strstr(SceneTestAccess::notice(*shell().currentScene), "GL_ARB_texture_env_dot3"), nullptr)
        << SceneTestAccess::notice(*shell().currentScene);
    EXPECT_EQ(frameAboveTheNotice(), before);
    useEnglish(0);
    pressC();
    const char* const notice = SceneTestAccess::notice(*shell().currentScene);
    EXPECT_NE(std::strstr(notice, "kombinator textur nie je podporovany"), nullptr) << notice;
}

}  // namespace
