// The command line's hidden window: when a step of opening it fails, the one
// line it leaves is in the language chosen (English unless asked), while the
// program's own window keeps its Slovak boxes whatever the language.
#include "shell/hidden_window.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"

#include <optional>

namespace {

constexpr UINT errorBox = MB_OK | MB_ICONEXCLAMATION;

struct HiddenFailure {
    const char* call;
    std::optional<Language> language;  // --language; none: the default
    const char* message;
};

class HiddenWindowStep : public ShellTest, public ::testing::WithParamInterface<HiddenFailure> {};

TEST_P(HiddenWindowStep, SaysWhyInTheChosenLanguageAndHoldsNothing) {
    const HiddenFailure& row = GetParam();
    CommandLine commandLine;
    commandLine.language = row.language;
    platform_seam::failCall(row.call);
    EXPECT_EQ(openHiddenWindow(commandLine), 1);
    expectBoxes({{row.message, "ERROR", errorBox, false}});
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
    EXPECT_EQ(platform_seam::registeredClassCount(), 0);
    EXPECT_FALSE(shell().currentScene);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HiddenWindowStep,
    ::testing::Values(
        HiddenFailure{"wglCreateContext", std::nullopt, "Cannot create a GL rendering context."},
        HiddenFailure{"wglCreateContext", Language::english, "Cannot create a GL rendering context."},
        HiddenFailure{"wglCreateContext", Language::slovak, "Nejde vytvorit GL Rendering Context."},
        HiddenFailure{"RegisterClassExA", std::nullopt, "Cannot register the window class."},
        HiddenFailure{"CreateWindowExA", std::nullopt, "Cannot create the window."},
        HiddenFailure{"GetDC", Language::slovak, "Nejde vytvorit GL Device Context."},
        HiddenFailure{"ChoosePixelFormat", std::nullopt, "Cannot find a suitable pixel format."},
        HiddenFailure{"ChoosePixelFormat", Language::slovak, "Nejde n\xE1jst PixelFormat."},
        HiddenFailure{"SetPixelFormat", std::nullopt, "Cannot set the pixel format."},
        HiddenFailure{"wglMakeCurrent", std::nullopt, "Cannot activate the GL rendering context."}),
    [](const ::testing::TestParamInfo<HiddenFailure>& info) {
        const char* language = !info.param.language                         ? "Default"
                               : *info.param.language == Language::english ? "English"
                                                                           : "Slovak";
        return std::string(info.param.call) + language;
    });

class HiddenWindow : public ShellTest {};

// The scene's own boxes (a missing extension and the list of those there
// are) come first; the window's line is the last.
TEST_F(HiddenWindow, ASceneThatCannotBeMadeEndsWithTheChosenLanguagesLine) {
    platform_seam::failCall("wglGetProcAddress");
    EXPECT_EQ(openHiddenWindow(CommandLine{}), 1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Cannot create the scene.");
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

TEST_F(HiddenWindow, TheShownWindowKeepsItsSlovakBoxWhileEnglishIsChosen) {
    shell().settings.language = Language::english;
    platform_seam::failCall("wglCreateContext");
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false));
    expectBoxes({{"Nejde vytvorit GL Rendering Context.", "ERROR", errorBox, false}});
}

}  // namespace
