// A key held while F1 replaces the window and let go after the old window is
// gone and before the new one exists: the X server then has no window of
// ours to send the release to, so only the new window can learn of it. The
// program's own window procedure and key table, real XTEST input, and the
// layer's calls in the order the shell makes them.
#include "platform/win32.h"
#include "keyboard/layer_window.h"
#include "keyboard/xkb_position.h"
#include "shell/shell.h"
#include "shell/window_procedure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

const char* const className = "KeyReleasedBetweenWindows";

bool gainedFocus = false;

LRESULT CALLBACK noteFocusAndHandle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && (wParam & 0xFFFF) != WA_INACTIVE) {
        gainedFocus = true;
    }
    return handleWindowMessage(window, message, wParam, lParam);
}

void handleWaitingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Handles messages until `done` holds, for at most five seconds.
template <typename Condition>
bool handleMessagesUntil(Condition done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        handleWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class KeyReleasedBetweenWindows : public ::testing::Test {
protected:
    void SetUp() override {
        display = openDisplay();
        ASSERT_NE(display, nullptr) << "no X display";
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = noteFocusAndHandle;
        windowClass.lpszClassName = className;
        ASSERT_TRUE(RegisterClassExA(&windowClass));
    }

    void TearDown() override {
        if (window) {
            DestroyWindow(window);
        }
        UnregisterClassA(className, nullptr);
        closeDisplay(display);
    }

    // A shown window with the keyboard focus, as openRenderWindow leaves it.
    // SDL compares its key state with the server's when the focus comes, and
    // the releases that makes are queued right behind the focus message: they
    // are handled when this returns.
    ::testing::AssertionResult openFocusedWindow() {
        gainedFocus = false;
        window = openShownWindow(className, "Layerfold");
        if (!window) {
            return ::testing::AssertionFailure() << "the window could not be opened and shown";
        }
        if (!handleMessagesUntil([] { return gainedFocus; })) {
            return ::testing::AssertionFailure() << "the window never got the keyboard focus";
        }
        handleWaitingMessages();
        return ::testing::AssertionSuccess();
    }

    bool closeWindow() {
        const bool destroyed = DestroyWindow(window) != FALSE;
        window = nullptr;
        return destroyed;
    }

    _XDisplay* display = nullptr;
    HWND window = nullptr;
};

// Waits until the key-up of `virtualKey` stands first in the layer's queue,
// not yet handled; what comes before it is handled.
bool queueReleaseUnhandled(int virtualKey) {
    constexpr UINT leaveQueued = 0;  // Win32's PM_NOREMOVE, which the program never needs
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MSG message;
    while (std::chrono::steady_clock::now() < end) {
        if (!PeekMessageA(&message, nullptr, 0, 0, leaveQueued)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (message.message == WM_KEYUP && message.wParam == static_cast<WPARAM>(virtualKey)) {
            return true;
        } else if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return false;
}

enum class Release {
    betweenTheWindows,      // after the old window is destroyed, before the new one exists
    queuedForTheOldWindow,  // the layer has the key-up, the program not yet, when the window goes
    inTheNewWindow,
};

struct GapCase {
    const char* name;
    const char* position;  // where the key sits on the us layout
    int virtualKey;
    Release release;
};

TEST_F(KeyReleasedBetweenWindows, IsReleasedInTheNextWindow) {
    const GapCase cases[] = {
        // Without this row a new window that clears every key would pass.
        {"Z held through the gap", "AB01", 'Z', Release::inTheNewWindow},
        {"Z let go between the windows", "AB01", 'Z', Release::betweenTheWindows},
        {"left Shift let go between the windows", "LFSH", VK_SHIFT, Release::betweenTheWindows},
        {"Z's key-up still queued for the old window", "AB01", 'Z', Release::queuedForTheOldWindow},
    };
    for (const GapCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::memset(shell().keys, 0, sizeof shell().keys);
        ASSERT_TRUE(openFocusedWindow());
        ASSERT_TRUE(pressKeyAt(display, row.position, true)) << "no key at " << row.position;
        ASSERT_TRUE(handleMessagesUntil([&row] { return shell().keys[row.virtualKey] == 1; }))
            << "the key-down never reached the first window";
        if (row.release == Release::queuedForTheOldWindow) {
            ASSERT_TRUE(pressKeyAt(display, row.position, false));
            ASSERT_TRUE(queueReleaseUnhandled(row.virtualKey)) << "the key-up never reached the layer";
        }

        ASSERT_TRUE(closeWindow());
        if (row.release == Release::betweenTheWindows) {
            // pressKeyAt returns once the server has taken the release: no window of ours exists.
            ASSERT_TRUE(pressKeyAt(display, row.position, false));
        }
        ASSERT_TRUE(openFocusedWindow());
        const bool stillHeld = row.release == Release::inTheNewWindow;
        EXPECT_EQ(shell().keys[row.virtualKey], stillHeld ? 1 : 0)
            << (stillHeld ? "the key still held lost its hold when the new window came"
                          : "the key let go before the new window came is still held in it");

        if (stillHeld) {
            ASSERT_TRUE(pressKeyAt(display, row.position, false));
            EXPECT_TRUE(handleMessagesUntil([&row] { return shell().keys[row.virtualKey] == 0; }))
                << "the key released in the new window stays held";
        }
        ASSERT_TRUE(closeWindow());
    }
}

}  // namespace
