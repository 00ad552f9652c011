// The main loop and its two keys, run against real windows.
#include "scene/scene.h"
#include "shell/program.h"
#include "shell/shell.h"
#include "shell/window_procedure.h"
#include "support/environment_variable.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

namespace {

// Runs the main loop to its end and judges it by what it leaves behind: the returned status, the
// log of platform calls, the message boxes and the shell's state. The loop runs until something
// stops it, so each test arranges the end first: Escape, a quit or close message, or a window that
// cannot be opened. Input goes in as posted messages, which pass through the queue, or straight
// into shell().keys as a held key. Where openWindow's own logged calls could be mistaken for the
// loop's, the search starts at the log's length taken just before the run.
class MainLoop : public ShellTest {};

TEST_F(MainLoop, EscapeEndsAfterThePassWithoutSwapping) {
    openWindow(false);
    PostMessageA(shell().windowHandle, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_TRUE(called("GetCursorPos")) << "the pass drew its frame";
    EXPECT_FALSE(called("SwapBuffers"));
    EXPECT_TRUE(pressStillWaiting(VK_ESCAPE)) << "Escape is not taken";
    EXPECT_FALSE(shell().currentScene);
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
    EXPECT_TRUE(platform_seam::cursorVisible());
}

// Pressed and released before the loop draws: the frame never sees Escape held.
TEST_F(MainLoop, EscapeTappedBetweenTwoFramesEnds) {
    openWindow(false);
    PostMessageA(shell().windowHandle, WM_KEYDOWN, VK_ESCAPE, 0);
    // In a key-up's lParam, 0xC0000001 sets bits 31 and 30 (being released, was down before) and a
    // repeat count of 1.
    PostMessageA(shell().windowHandle, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    // A failing rebuild ends the loop after its first pass even if Escape were lost.
    shell().keys[VK_F1] = 1;
    platform_seam::failCall("CreateWindowExA");
    answerYesNo({IDYES});
    EXPECT_EQ(runMainLoop(), 0);
    // The key-up has already cleared the held state, so only a remembered press can have ended the
    // pass.
    EXPECT_EQ(shell().keys[VK_ESCAPE], 0);
    EXPECT_FALSE(called("SwapBuffers")) << "Escape did not end the pass";
}

TEST_F(MainLoop, F1TappedBetweenTwoFramesRebuildsOnce) {
    openWindow(false);
    settleMessages();
    PostMessageA(shell().windowHandle, WM_KEYDOWN, VK_F1, 0);
    PostMessageA(shell().windowHandle, WM_KEYUP, VK_F1, 0xC0000001);
    // The tap leaves no key held, so a held Escape is what stops the loop once the pass has dealt
    // with F1.
    shell().keys[VK_ESCAPE] = 1;
    platform_seam::forceDisplayChangeResult(DISP_CHANGE_SUCCESSFUL);
    const int start = static_cast<int>(platform_seam::callLog().size());
    EXPECT_EQ(runMainLoop(), 0);
    const int rebuilt = firstCall("CreateWindowExA", start);
    ASSERT_GE(rebuilt, 0) << "F1's tap was lost";
    // The search resumes one entry after the first hit; -1 means no further window was created.
    EXPECT_EQ(firstCall("CreateWindowExA", rebuilt + 1), -1) << "one tap, one rebuild";
    EXPECT_TRUE(shell().settings.fullscreen);
    EXPECT_EQ(shell().keyPresses.plain[VK_F1], 0);
}

TEST_F(MainLoop, TheQuitCodeBecomesTheExitStatus) {
    openWindow(false);
    // The code travels in WM_QUIT, so it needs no window and reaches the loop before any frame.
    PostQuitMessage(7);
    EXPECT_EQ(runMainLoop(), 7);
    EXPECT_FALSE(called("GetCursorPos")) << "messages are handled before any frame";
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

TEST_F(MainLoop, ClosingTheWindowEndsWithStatusZero) {
    openWindow(false);
    PostMessageA(shell().windowHandle, WM_CLOSE, 0, 0);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

TEST_F(MainLoop, EscapeAndF1InOnePassRebuildFirstThenEnd) {
    openWindow(false);
    // The language and the held R are set only to show, after the run, that the rebuild left both
    // alone.
    useEnglish(0);
    shell().keys['R'] = 1;
    shell().keys[VK_ESCAPE] = 1;
    shell().keys[VK_F1] = 1;
    // With the mode change forced to succeed, the switch to full screen asks nothing, so the test
    // can expect no boxes at all.
    platform_seam::forceDisplayChangeResult(DISP_CHANGE_SUCCESSFUL);
    const int start = static_cast<int>(platform_seam::callLog().size());
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_TRUE(boxes.empty());
    // The rebuild opened a new full-screen window; the exit closed it.
    EXPECT_GE(firstCall("CreateWindowExA", start), 0);
    EXPECT_TRUE(shell().settings.fullscreen) << "inverted from the windowed start";
    EXPECT_FALSE(called("SwapBuffers"));
    EXPECT_FALSE(pressStillWaiting(VK_F1));
    EXPECT_EQ(shell().keys['R'], 1) << "the key table carries over";
    EXPECT_EQ(englishNow(), 0) << "the language carries over";
    EXPECT_FALSE(platform_seam::displayModeChanged()) << "restored at exit";
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

TEST_F(MainLoop, F1RebuildsWithANewSceneAndHidesTheCursorAgain) {
    openWindow(false);
    Scene* firstScene = shell().currentScene.get();
    SceneTestAccess::state(*firstScene).lightingOn = true;
    shell().keys[VK_F1] = 1;
    // The screen lacks the full-screen mode: go on in a window, and press
    // Escape while the question is open so the loop ends after one more pass.
    answerYesNo({IDYES});
    onBox("Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", [] { shell().keys[VK_ESCAPE] = 1; });
    EXPECT_EQ(runMainLoop(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(shell().settings.fullscreen);
    // openWindow created the first window, so the last creation in the log is the rebuild's, and
    // the next GetCursorPos after it marks the first frame in the new window.
    const int rebuilt = lastCall("CreateWindowExA");
    const int secondFrame = firstCall("GetCursorPos", rebuilt);
    ASSERT_GT(secondFrame, rebuilt);
    EXPECT_FALSE(cursorVisibleAfter(secondFrame)) << "hidden while the rebuilt window is open";
    EXPECT_TRUE(platform_seam::cursorVisible()) << "shown after closing";
    EXPECT_FALSE(pressStillWaiting(VK_F1));
}

TEST_F(MainLoop, NoFrameWhileMinimisedButBuffersAreStillSwapped) {
    openWindow(false);
    // Messages left over from opening are handled now, so none of them can reach the loop after
    // the activation state is set by hand.
    settleMessages();
    // The low word says inactive and a nonzero high word says minimised: WA_INACTIVE is 0, so
    // wParam is 0x10000.
    handleWindowMessage(shell().windowHandle, WM_ACTIVATE, WA_INACTIVE | (WPARAM{1} << 16), 0);
    ASSERT_FALSE(shell().active);
    // F1 with a rebuild that fails ends the loop after exactly one pass.
    shell().keys[VK_F1] = 1;
    platform_seam::failCall("CreateWindowExA");
    // F1 turns to full screen first, which this screen refuses; Yes goes on in a window, and only
    // then does the failing CreateWindowExA come up.
    answerYesNo({IDYES});
    const int start = static_cast<int>(platform_seam::callLog().size());
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_EQ(firstCall("GetCursorPos", start), -1);
    EXPECT_GE(firstCall("SwapBuffers", start), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Chyba pri tvorbe okna.");
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

TEST_F(MainLoop, AFailedRebuildEndsWithStatusZero) {
    openWindow(false);
    shell().keys[VK_F1] = 1;
    // This fails later than CreateWindowExA would: the new window already exists when its context
    // is refused.
    platform_seam::failCall("wglCreateContext");
    answerYesNo({IDYES});
    EXPECT_EQ(runMainLoop(), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Nejde vytvorit GL Rendering Context.");
    EXPECT_FALSE(shell().currentScene);
}

TEST_F(MainLoop, StartWithoutStartupFileAsksInEnglishAndNoGivesAWindow) {
    TempDir dir;
    // Points the user's configuration folder at the temporary one, so a startup file of whoever
    // runs the tests cannot change the result.
    const EnvironmentVariable noOwnStartupFile("XDG_CONFIG_HOME", dir.path().c_str());
    dir.copyShippedData();
    WorkingDirectory inside(dir.path());
    answerYesNo({IDNO});
    // Queued before the program starts, as a quit message belongs to the thread and not to a
    // window; the loop finds it on its first look.
    PostQuitMessage(0);
    EXPECT_EQ(runProgram(GetModuleHandleA(nullptr), {}), 0);
    expectBoxes({{"Would You Like To Run In Fullscreen Mode?", "Start FullScreen?", MB_YESNO | MB_ICONQUESTION,
                  false}});
    EXPECT_FALSE(shell().settings.fullscreen);
}

TEST_F(MainLoop, TheQuestionFollowsTheLanguageOfTheStartupFile) {
    TempDir dir;
    const EnvironmentVariable noOwnStartupFile("XDG_CONFIG_HOME", dir.path().c_str());
    dir.copyShippedData();
    // The value m leads to the question, whereas n in the last test starts in a window without
    // one.
    dir.write("data/init.txt", "language = 1\nfullscreen = m\nwidth=640\nheight=480\n");
    WorkingDirectory inside(dir.path());
    answerYesNo({IDNO});
    PostQuitMessage(0);
    EXPECT_EQ(runProgram(GetModuleHandleA(nullptr), {}), 0);
    expectBoxes({{"Cela obrazovka?", "Nastavenie obrazovky (pocas behu pomocou F1)", MB_YESNO | MB_ICONQUESTION,
                  false}});
}

TEST_F(MainLoop, AStartupFileWithoutFullscreenLineStartsFullscreenWithoutAsking) {
    TempDir dir;
    const EnvironmentVariable noOwnStartupFile("XDG_CONFIG_HOME", dir.path().c_str());
    dir.copyShippedData();
    // The file exists but says nothing of full screen, which counts as yes; with no file at all
    // the program asks.
    dir.write("data/init.txt", "width=800\n");
    WorkingDirectory inside(dir.path());
    platform_seam::forceDisplayChangeResult(DISP_CHANGE_SUCCESSFUL);
    PostQuitMessage(0);
    EXPECT_EQ(runProgram(GetModuleHandleA(nullptr), {}), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(shell().settings.fullscreen);
}

TEST_F(MainLoop, AWindowThatCannotBeOpenedEndsTheProgramWithStatusZero) {
    TempDir dir;
    const EnvironmentVariable noOwnStartupFile("XDG_CONFIG_HOME", dir.path().c_str());
    dir.copyShippedData();
    dir.write("data/init.txt", "fullscreen=n\nwidth=-20\n");
    WorkingDirectory inside(dir.path());
    // No quit message is queued here: the program has to end by itself when the window fails to
    // open.
    EXPECT_EQ(runProgram(GetModuleHandleA(nullptr), {}), 0);
    expectBoxes({{"Chyba pri tvorbe okna.", "ERROR", MB_OK | MB_ICONEXCLAMATION, false}});
}

}  // namespace
