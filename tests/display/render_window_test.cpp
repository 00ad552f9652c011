// Opening and closing the render window against the real SDL layer, with
// every failure made to happen on demand.
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"

#include <cstring>

namespace {

// The style of the boxes that report a failed opening step. Boxes with MB_ICONERROR come from
// other places and are written out where they are expected.
constexpr UINT errorBox = MB_OK | MB_ICONEXCLAMATION;
// A failed closing step is reported with the information icon, so the two kinds of report can be
// told apart.
constexpr UINT closeBox = MB_OK | MB_ICONINFORMATION;

class RenderWindow : public ShellTest {};

// Checks both ends of a normal run: what an open window provides, and that closing it gives
// everything back without showing a box.
TEST_F(RenderWindow, OpensAWindowedDoubleBufferedContextWithDepthBuffer) {
    openWindow(false, 800, 600);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(platform_seam::windowTitle(shell().windowHandle), "Layerfold");
    EXPECT_TRUE(platform_seam::windowShown(shell().windowHandle));
    EXPECT_FALSE(platform_seam::windowIsPopup(shell().windowHandle));
    EXPECT_EQ(GetFocus(), shell().windowHandle);
    RECT client{};
    ASSERT_TRUE(GetClientRect(shell().windowHandle, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_TRUE(platform_seam::contextCurrent());
    // The driver may choose a richer format than the one asked for, so depth and colour are
    // checked as minimums.
    const platform_seam::ContextFormat format = platform_seam::contextFormat();
    EXPECT_TRUE(format.doubleBuffered);
    EXPECT_GE(format.depth, 16);
    EXPECT_GE(format.red, 5);
    EXPECT_GE(format.green, 5);
    EXPECT_GE(format.blue, 5);
    EXPECT_FALSE(platform_seam::cursorVisible());
    EXPECT_FALSE(shell().settings.fullscreen);

    // Cleanup is checked twice: the seam's counts show that the resources are gone, and the null
    // handles show that the shell no longer refers to them.
    closeWindow();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(platform_seam::cursorVisible());
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
    EXPECT_EQ(platform_seam::registeredClassCount(), 0);
    EXPECT_FALSE(platform_seam::contextCurrent());
    EXPECT_EQ(shell().windowHandle, nullptr);
    EXPECT_EQ(shell().deviceContext, nullptr);
    EXPECT_EQ(shell().renderContext, nullptr);
}

// Registration comes before the window is created, so nothing is held when it fails. Unregistering
// would then be a call for a class that does not exist.
TEST_F(RenderWindow, ClassRegistrationFailureShowsOneBoxAndHoldsNothing) {
    platform_seam::failCall("RegisterClassExA");
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false));
    expectBoxes({{"Chyba pri registracii triedy okna.", "ERROR", errorBox, false}});
    EXPECT_FALSE(called("CreateWindowExA"));
    EXPECT_FALSE(called("UnregisterClassA"));
    EXPECT_EQ(platform_seam::registeredClassCount(), 0);
}

// One opening step that is made to fail, and the text of the box that must follow.
struct StepFailure {
    const char* call;
    const char* message;
};

class RenderWindowStep : public ShellTest, public ::testing::WithParamInterface<StepFailure> {};

// By these steps the class is registered, so unlike the registration failure there is something to
// release. Whichever step fails, the end state must be the same as if nothing had been opened.
TEST_P(RenderWindowStep, ClosesFirstThenShowsItsMessage) {
    platform_seam::failCall(GetParam().call);
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false));
    expectBoxes({{GetParam().message, "ERROR", errorBox, false}});
    // Everything was released before the message was shown.
    const int boxAt = lastCall("showMessageBox");
    // Positions in the call log give the order: the class, released last, must be gone before the
    // box appears.
    EXPECT_LT(lastCall("UnregisterClassA"), boxAt);
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
    EXPECT_EQ(platform_seam::registeredClassCount(), 0);
    EXPECT_FALSE(platform_seam::contextCurrent());
    EXPECT_FALSE(shell().currentScene);
    EXPECT_EQ(shell().windowHandle, nullptr);
    EXPECT_EQ(shell().deviceContext, nullptr);
    EXPECT_EQ(shell().renderContext, nullptr);
    EXPECT_TRUE(platform_seam::cursorVisible());
}

// In the PixelFormat text \xE1 is a single byte; the escape ends there because the j after it is
// not a hexadecimal digit. The call names become the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Steps, RenderWindowStep,
    ::testing::Values(StepFailure{"CreateWindowExA", "Chyba pri tvorbe okna."},
                      StepFailure{"GetDC", "Nejde vytvorit GL Device Context."},
                      StepFailure{"ChoosePixelFormat", "Nejde n\xE1jst PixelFormat."},
                      StepFailure{"SetPixelFormat", "Nejde nastavit PixelFormat."},
                      StepFailure{"wglCreateContext", "Nejde vytvorit GL Rendering Context."},
                      StepFailure{"wglMakeCurrent", "Nejde aktivovat GL Rendering Context."}),
    [](const ::testing::TestParamInfo<StepFailure>& info) { return std::string(info.param.call); });

// The window exists at this point, but there is no device context and no rendering context, so
// their release calls must be skipped and not made with null handles.
TEST_F(RenderWindow, WithoutDeviceContextOnlyTheWindowAndClassAreReleased) {
    platform_seam::failCall("GetDC");
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false));
    EXPECT_FALSE(called("wglMakeCurrent"));
    EXPECT_FALSE(called("wglDeleteContext"));
    EXPECT_FALSE(called("ReleaseDC"));
    EXPECT_TRUE(called("DestroyWindow"));
    EXPECT_TRUE(called("UnregisterClassA"));
}

// A negative, a zero and an oversized dimension must all end as a failed window creation, with the
// same box as when CreateWindowExA fails.
TEST_F(RenderWindow, ASizeTheLayerCannotOpenGetsTheWindowMessage) {
    for (const auto& size : {std::pair{-5, 600}, std::pair{800, 0}, std::pair{100000, 600}}) {
        // Boxes add up over the test, so each size starts from an empty list.
        boxes.clear();
        EXPECT_FALSE(openRenderWindow("Layerfold", size.first, size.second, 16, false));
        expectBoxes({{"Chyba pri tvorbe okna.", "ERROR", errorBox, false}});
    }
}

TEST_F(RenderWindow, SceneFailureDestroysTheSceneClosesThenTellsTheUser) {
    // An entry point the driver does not deliver counts as a missing extension.
    platform_seam::failCall("wglGetProcAddress");
    // Filled while a box is up, because the cursor's state after the call would not tell whether
    // the user could see it at the box.
    std::vector<bool> cursorAtBox;
    // The box between these two lists the driver's extensions, so its text is not known beforehand
    // and it gets no hook. That is why two entries are expected for three boxes.
    for (const char* text : {"Layerfold nie je podporovany !", "Chyba pri vytvarani sceny."}) {
        onBox(text, [&cursorAtBox] { cursorAtBox.push_back(platform_seam::cursorVisible()); });
    }
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false));
    // Fatal, since boxes[1] is read next.
    ASSERT_EQ(boxes.size(), 3u);
    // The list depends on the driver, so the actual text is put into the expected boxes and its
    // form is checked apart: a name ends with a newline, and no space is left from GL's
    // space-separated string.
    const std::string extensions = boxes[1].text;
    EXPECT_NE(extensions.find("GL_ARB_multitexture\n"), std::string::npos);
    EXPECT_EQ(extensions.find(' '), std::string::npos);
    expectBoxes({{"Layerfold nie je podporovany !", "Chyba", MB_OK | MB_ICONERROR, true},
                 {extensions, "supported GL extensions", MB_OK | MB_ICONINFORMATION, true},
                 {"Chyba pri vytvarani sceny.", "ERROR", errorBox, false}});
    EXPECT_EQ(cursorAtBox, (std::vector<bool>{true, true}));
    EXPECT_FALSE(shell().currentScene);
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

// The result is forced so that the test does not depend on the modes that the screen really has.
TEST_F(RenderWindow, FullscreenOverAChangedModeIsAPopupAndRestoresOnClose) {
    platform_seam::forceDisplayChangeResult(DISP_CHANGE_SUCCESSFUL);
    openWindow(true);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(shell().settings.fullscreen);
    EXPECT_TRUE(platform_seam::windowIsPopup(shell().windowHandle));
    EXPECT_TRUE(platform_seam::displayModeChanged());
    closeWindow();
    EXPECT_FALSE(platform_seam::displayModeChanged());
}

TEST_F(RenderWindow, FullscreenAtAModeTheScreenLacksAsksToGoOnInAWindow) {
    // The test X server is 1024 x 768 and has no 800 x 600 mode.
    answerYesNo({IDYES});
    // The question comes up inside this call, so the answer has to be set before it.
    openWindow(true, 800, 600);
    expectBoxes({{"The graphics mode is not supported.", "Chyba pri inicializacii grafickeho rezimu",
                  MB_OK | MB_ICONERROR, false},
                 {"Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba",
                  MB_YESNO | MB_ICONEXCLAMATION, false}});
    EXPECT_FALSE(shell().settings.fullscreen);
    EXPECT_FALSE(platform_seam::windowIsPopup(shell().windowHandle));
    RECT client{};
    GetClientRect(shell().windowHandle, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
}

// One result of the display mode change; the name goes into the test's name.
struct DisplayChangeCase {
    const char* name;
    LONG result;
    const char* message;  // nullptr: no result message
};

class DisplayChange : public ShellTest, public ::testing::WithParamInterface<DisplayChangeCase> {
protected:
    // The boxes for a refused mode, in order: the result's own message, if it has one, then the
    // question whether to go on in a window. "badmode" gives two boxes, "notupdated" just the
    // question.
    std::vector<ExpectedBox> refusalBoxes() const {
        std::vector<ExpectedBox> expected;
        if (GetParam().message) {
            expected.push_back(
                {GetParam().message, "Chyba pri inicializacii grafickeho rezimu", MB_OK | MB_ICONERROR, false});
        }
        expected.push_back({"Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba",
                            MB_YESNO | MB_ICONEXCLAMATION, false});
        return expected;
    }
};

// After Yes the window opens as if windowed mode had been asked for: the setting is off, and
// closing has no display mode to put back.
TEST_P(DisplayChange, YesGoesOnInAWindow) {
    platform_seam::forceDisplayChangeResult(GetParam().result);
    answerYesNo({IDYES});
    openWindow(true);
    expectBoxes(refusalBoxes());
    EXPECT_FALSE(shell().settings.fullscreen);
    EXPECT_FALSE(platform_seam::windowIsPopup(shell().windowHandle));
    closeWindow();
    // The search starts at the first ShowCursor(TRUE), the step closing begins with, so a mode
    // change tried while opening is not counted. -1 means that none was found.
    EXPECT_EQ(firstCall("ChangeDisplaySettingsA", firstCall("ShowCursor(TRUE)")), -1)
        << "no mode to restore after going on in a window";
}

// After No the opening ends before a window is created. The class was registered earlier and stays
// registered, unlike after the failures of the later steps.
TEST_P(DisplayChange, NoEndsWithItsMessageHoldingOnlyTheClass) {
    platform_seam::forceDisplayChangeResult(GetParam().result);
    answerYesNo({IDNO});
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, true));
    std::vector<ExpectedBox> expected = refusalBoxes();
    expected.push_back({"Program se uzavrie.", "ERROR", MB_OK | MB_ICONERROR, false});
    expectBoxes(expected);
    EXPECT_FALSE(called("CreateWindowExA"));
    EXPECT_FALSE(called("UnregisterClassA"));
    EXPECT_EQ(platform_seam::registeredClassCount(), 1);
}

// The last two cases have no message of their own: one is a named result without a text, the other
// a value that matches none of the named results here.
INSTANTIATE_TEST_SUITE_P(
    Results, DisplayChange,
    ::testing::Values(
        DisplayChangeCase{"restart", DISP_CHANGE_RESTART,
                          "The computer must be restarted in order for the graphics mode to work."},
        DisplayChangeCase{"badflags", DISP_CHANGE_BADFLAGS, "An invalid set of flags was passed in."},
        DisplayChangeCase{"badmode", DISP_CHANGE_BADMODE, "The graphics mode is not supported."},
        DisplayChangeCase{"failed", DISP_CHANGE_FAILED, "The display driver failed the specified graphics mode."},
        DisplayChangeCase{"notupdated", DISP_CHANGE_NOTUPDATED, nullptr},
        DisplayChangeCase{"other", -7, nullptr}),
    [](const ::testing::TestParamInfo<DisplayChangeCase>& info) { return std::string(info.param.name); });

// The request must still be unfilled when this test starts: had an opening at depth 16 filled it,
// the 24 expected below would not be there.
TEST_F(RenderWindow, ThePixelFormatRequestIsFilledOnceWithTheFirstDepth) {
    ASSERT_TRUE(openRenderWindow("Layerfold", 800, 600, 24, false));
    // A copy by value, so it still holds the first request after the second opening.
    const PIXELFORMATDESCRIPTOR first = platform_seam::pixelFormatRequest();
    EXPECT_EQ(first.nSize, sizeof(PIXELFORMATDESCRIPTOR));
    EXPECT_EQ(first.nVersion, 1);
    EXPECT_EQ(first.dwFlags, static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER));
    EXPECT_EQ(first.iPixelType, PFD_TYPE_RGBA);
    // The depth argument of 24 arrives as the colour bits; the depth buffer's 16 bits do not
    // follow it.
    EXPECT_EQ(first.cColorBits, 24);
    EXPECT_EQ(first.cDepthBits, 16);
    EXPECT_EQ(first.iLayerType, PFD_MAIN_PLANE);
    for (const BYTE unused : {first.cAlphaBits, first.cAccumBits, first.cAccumRedBits, first.cAccumGreenBits,
                              first.cAccumBlueBits, first.cAccumAlphaBits, first.cStencilBits, first.cAuxBuffers}) {
        EXPECT_EQ(unused, 0);
    }
    // The first window has to be gone before the second opening, which then differs in its depth
    // argument alone.
    closeWindow();

    // A second opening with another depth sends the first request unchanged.
    ASSERT_TRUE(openRenderWindow("Layerfold", 800, 600, 32, false));
    const PIXELFORMATDESCRIPTOR second = platform_seam::pixelFormatRequest();
    // 32 was asked for, but the stored request still says 24.
    EXPECT_EQ(second.cColorBits, 24);
    // Comparing all the bytes also covers the fields that are not checked one by one above.
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
    EXPECT_TRUE(boxes.empty());
}

// One closing step that is made to fail, and the text of the box it must show.
struct CloseFailure {
    const char* call;
    const char* message;
};

class CloseStep : public ShellTest, public ::testing::WithParamInterface<CloseFailure> {};

// A failure while closing must not stop the steps after it: one box is shown, the class is still
// unregistered, and the shell's handles are cleared even for what could not be released.
TEST_P(CloseStep, ReportsAndGoesOnWithTheNextSteps) {
    openWindow(false);
    // Closing clears the shell's handles even when a step fails, so both are copied now for the
    // release by hand at the end.
    HWND window = shell().windowHandle;
    HGLRC context = shell().renderContext;
    // The scene is destroyed while its context is still current, and before the failure is armed.
    shell().currentScene.reset();
    platform_seam::failCall(GetParam().call);
    // The log already holds the calls from opening; searches from this index see those of the
    // closing alone.
    const int closeStart = static_cast<int>(platform_seam::callLog().size());
    closeRenderWindow();
    expectBoxes({{GetParam().message, "ERROR", closeBox, false}});
    // Strictly greater, because closing shows the cursor first. It also rejects the -1 of a call
    // that was not found.
    EXPECT_GT(firstCall("UnregisterClassA", closeStart), closeStart);
    EXPECT_EQ(shell().windowHandle, nullptr);
    EXPECT_EQ(shell().deviceContext, nullptr);
    EXPECT_EQ(shell().renderContext, nullptr);
    EXPECT_TRUE(platform_seam::cursorVisible());
    // This is the one failure after which the instance handle is cleared. The class is still
    // registered, so it is removed here by name.
    if (std::string(GetParam().call) == "UnregisterClassA") {
        EXPECT_EQ(shell().instanceHandle, nullptr);
        UnregisterClassA("OpenGL", nullptr);
    } else {
        EXPECT_NE(shell().instanceHandle, nullptr);
    }
    // Release what the failed step kept, so the next test starts clean.
    if (std::string(GetParam().call) == "wglDeleteContext") {
        wglDeleteContext(context);
    }
    if (std::string(GetParam().call) == "DestroyWindow") {
        DestroyWindow(window);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CloseStep,
                         ::testing::Values(CloseFailure{"wglMakeCurrent", "DC a RC chyba."},
                                           CloseFailure{"wglDeleteContext", "Chyba: Delete Rendering Context."},
                                           CloseFailure{"ReleaseDC", "Chyba: Uvolnenia Device Context."},
                                           CloseFailure{"DestroyWindow", "Chyba: hWnd."},
                                           CloseFailure{"UnregisterClassA", "Nejde odregistrovat okno."}),
                         [](const ::testing::TestParamInfo<CloseFailure>& info) {
                             return std::string(info.param.call);
                         });

// The context is let go before it is deleted, and the device context is released before its window
// is destroyed. The class comes last, since Windows does not unregister a class that still has a
// window.
TEST_F(RenderWindow, CloseReleasesInReverseOrder) {
    openWindow(false);
    // Destroyed before the start index is taken, so calls made by the scene's own cleanup stay out
    // of the comparison.
    shell().currentScene.reset();
    const int start = static_cast<int>(platform_seam::callLog().size());
    closeRenderWindow();
    const std::vector<std::string> expected = {"ShowCursor(TRUE)", "wglMakeCurrent", "wglDeleteContext",
                                               "ReleaseDC", "DestroyWindow", "UnregisterClassA"};
    std::vector<std::string> got(platform_seam::callLog().begin() + start, platform_seam::callLog().end());
    // This must come before the merging below, which joins neighbours alone: TRUE, FALSE, TRUE
    // first becomes TRUE, TRUE and then a single TRUE. A step repeated elsewhere in the list would
    // still fail the comparison.
    got.erase(std::remove(got.begin(), got.end(), "ShowCursor(FALSE)"), got.end());
    // setCursorVisible may call ShowCursor more than once to reach "shown".
    got.erase(std::unique(got.begin(), got.end()), got.end());
    EXPECT_EQ(got, expected);
}

}  // namespace
