/*
 * Drives the shell through its message handler and frame drawing while a recording platform layer
 * answers for the user. Free helpers draw frames, send key messages and read pixels; the fixture
 * answers message boxes from a queue and searches the call log afterwards. SetUp has to run before
 * a test touches shell(), since it replaces the whole Shell, and TearDown takes back what was
 * installed in the platform seam, which outlives the test object.
 */
#include "support/shell_fixture.h"

#include "platform/opengl.h"
#include "scene/extension_probe.h"
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "shell/window_procedure.h"

#include <algorithm>

void drawFrameAsTheLoopDoes(Scene& scene) {
    Shell& state = shell();
    scene.drawFrame({&state.keys, &state.keyPresses, state.settings.language, state.settings.lasting});
}

void drawFrameWithPointerOver(Scene& scene, int pixelX, int pixelY, int windowHeight) {
    // The cursor counts rows from the top, the pixel from the bottom: in a window 600 high, row 0
    // becomes 599.
    const POINT pointer{pixelX, windowHeight - 1 - pixelY};
    platform_seam::placeCursor(&pointer);
    drawFrameAsTheLoopDoes(scene);
}

std::array<std::uint8_t, 4> pixelWithoutInspector(Scene& scene, int pixelX, int pixelY) {
    const bool shown = shell().settings.lasting.inspectorShown;
    shell().settings.lasting.inspectorShown = false;
    const POINT away{-100, -100};
    platform_seam::placeCursor(&away);
    drawFrameAsTheLoopDoes(scene);
    shell().settings.lasting.inspectorShown = shown;
    std::array<std::uint8_t, 4> bytes{};
    glReadBuffer(GL_BACK);
    glReadPixels(pixelX, pixelY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

void pressKey(std::uint8_t key) { handleWindowMessage(shell().windowHandle, WM_KEYDOWN, key, 0); }

// The flags say that the key was down (bit 30) and is being released (bit 31), with a repeat count
// of 1.
void releaseKey(std::uint8_t key) { handleWindowMessage(shell().windowHandle, WM_KEYUP, key, 0xC0000001); }

bool pressStillWaiting(std::uint8_t key) { return pressWaiting(shell().keys, shell().keyPresses, key); }

int englishNow() { return shell().settings.language == Language::english ? 1 : 0; }

void useEnglish(int english) { shell().settings.language = english ? Language::english : Language::slovak; }

void ShellTest::SetUp() {
    // The reset comes first, or it would wipe the instance handle set next.
    shell() = Shell{};
    shell().instanceHandle = GetModuleHandleA(nullptr);
    platform_seam::clearFailures();
    cursorVisibleAtStart = platform_seam::cursorVisible();
    platform_seam::setMessageBoxResponder([this](const platform_seam::MessageBoxCall& box) {
        boxes.push_back(box);
        // Noted before the actions run, because an action may close the window. The entry has the
        // same index as its box.
        windowAtBox.push_back(shell().windowHandle);
        // An action must not call onBox: growing boxActions here would invalidate this loop.
        for (auto& [text, action] : boxActions) {
            if (text == box.text) {
                action();
            }
        }
        if ((box.type & MB_TYPEMASK) != MB_YESNO) {
            return IDOK;
        }
        if (yesNoAnswers.empty()) {
            // With the script used up the test fails, but a No still lets the shell carry on.
            ADD_FAILURE() << "unscripted question: " << box.text;
            return IDNO;
        }
        const int answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    });
    platform_seam::recordCalls(true);
}

void ShellTest::TearDown() {
    if (shell().currentScene || shell().windowHandle) {
        closeWindow();
    }
    // A path that ends before the close keeps its class registration.
    UnregisterClassA("OpenGL", shell().instanceHandle);
    platform_seam::recordCalls(false);
    platform_seam::clearFailures();
    platform_seam::placeCursor(nullptr);
    // The responder holds this fixture's address and must go before the object does. It is still
    // in place during closeWindow, so boxes shown there are answered.
    platform_seam::setMessageBoxResponder(nullptr);
    MSG message;
    // Dropped undelivered, a WM_QUIT included, so that nothing queued here reaches the next test.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void ShellTest::answerYesNo(std::initializer_list<int> answers) { yesNoAnswers.assign(answers); }

void ShellTest::onBox(const std::string& text, std::function<void()> action) {
    boxActions.emplace_back(text, std::move(action));
}

void ShellTest::expectBoxes(const std::vector<ExpectedBox>& expected) const {
    ASSERT_EQ(boxes.size(), expected.size()) << "first box: " << (boxes.empty() ? "" : boxes[0].text);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boxes[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(boxes[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(boxes[i].type, expected[i].type) << "box " << i << ": " << boxes[i].text;
        if (expected[i].ownedByWindow) {
            // Without this, two null handles would pass as equal.
            EXPECT_NE(boxes[i].owner, nullptr) << "box " << i;
            EXPECT_EQ(boxes[i].owner, windowAtBox[i]) << "box " << i;
        } else {
            EXPECT_EQ(boxes[i].owner, nullptr) << "box " << i << ": " << boxes[i].text;
        }
    }
}

bool ShellTest::called(const std::string& name) { return firstCall(name) >= 0; }

// A negative `from` counts as 0. For the log A, B, A, searching A from 1 gives 2.
int ShellTest::firstCall(const std::string& name, int from) {
    const auto& log = platform_seam::callLog();
    for (int i = std::max(from, 0); i < static_cast<int>(log.size()); ++i) {
        if (log[i] == name) {
            return i;
        }
    }
    return -1;
}

int ShellTest::lastCall(const std::string& name) {
    const auto& log = platform_seam::callLog();
    for (int i = static_cast<int>(log.size()) - 1; i >= 0; --i) {
        if (log[i] == name) {
            return i;
        }
    }
    return -1;
}

bool ShellTest::cursorVisibleAfter(int calls) const {
    // The counter only matters relative to where the test started; the
    // helper drives it to 0 (shown) or -1 (hidden) from either side.
    int count = cursorVisibleAtStart ? 0 : -1;
    const auto& log = platform_seam::callLog();
    // `calls` is a count: to include the call at index 4, pass 5.
    for (int i = 0; i < calls && i < static_cast<int>(log.size()); ++i) {
        if (log[i] == "ShowCursor(TRUE)") {
            ++count;
        } else if (log[i] == "ShowCursor(FALSE)") {
            --count;
        }
    }
    return count >= 0;
}

void ShellTest::openWindow(bool wantFullscreen, int width, int height) {
    ASSERT_TRUE(openRenderWindow("Layerfold", width, height, shell().settings.colorBits, wantFullscreen));
    ASSERT_TRUE(shell().currentScene);
}

void ShellTest::settleMessages() {
    const DWORD start = timeGetTime();
    // The unsigned difference stays right when the timer wraps; the wait lasts the full time even
    // with an empty queue.
    while (timeGetTime() - start < 300) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void ShellTest::closeWindow() {
    shell().currentScene.reset();
    closeRenderWindow();
}

void OpenWindowTest::SetUp() {
    // The base comes first: its reset would undo the colour bits.
    ShellTest::SetUp();
    shell().settings.colorBits = 24;
    openWindow(false);
    const POINT away{-100, -100};
    platform_seam::placeCursor(&away);
}

std::vector<std::uint8_t> backBufferPixels(int x, int y, int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Under the default alignment of 4, rows of 3 x width bytes are padded: at width 3 they take
    // 12 bytes instead of 9, and several rows would run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
