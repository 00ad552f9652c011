// The layer's key messages on real keyboard layouts: keys pressed by their
// position through XTEST on an X server of the test's own, with the layout
// switched by setxkbmap while the window stays open. Windows' rules: the
// number row by position, letters by the layout's letter.
#include "platform/win32.h"
#include "keyboard/layer_window.h"
#include "keyboard/xkb_position.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct KeyMessage {
    UINT message = 0;
    WPARAM virtualKey = 0;
};

std::vector<KeyMessage> received;
std::array<int, 256> heldKeys{};  // kept as the program keeps its key table

LRESULT CALLBACK recordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (!down && !up) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    received.push_back({message, wParam});
    heldKeys[wParam & 0xFF] = down ? 1 : 0;
    return 0;
}

void handleMessagesFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

std::string heldList() {
    std::string list;
    for (std::size_t key = 0; key < heldKeys.size(); ++key) {
        if (heldKeys[key]) {
            char code[24];
            std::snprintf(code, sizeof code, " 0x%02zX", key);
            list += code;
        }
    }
    return list.empty() ? " none" : list;
}

class KeyboardLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display = openDisplay();
        ASSERT_NE(display, nullptr) << "no X display";
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordKeys;
        windowClass.lpszClassName = "KeyboardLayouts";
        ASSERT_TRUE(RegisterClassExA(&windowClass));
        window = openShownWindow("KeyboardLayouts", "keyboard layouts");
        ASSERT_NE(window, nullptr);
        handleMessagesFor(std::chrono::milliseconds(300));
    }

    static void TearDownTestSuite() {
        if (window) {
            DestroyWindow(window);
        }
        UnregisterClassA("KeyboardLayouts", nullptr);
        if (display) {
            useLayout("us");
            closeDisplay(display);
        }
    }

    static void useLayout(const std::string& layout) {
        ASSERT_EQ(std::system(("setxkbmap -layout " + layout).c_str()), 0) << "setxkbmap -layout " << layout;
        // SDL reads the new key map when the server announces it.
        handleMessagesFor(std::chrono::milliseconds(300));
    }

    // Presses or releases the key at `position` and returns the first key
    // message the window procedure received for it.
    static KeyMessage press(const char* position, bool down) {
        received.clear();
        EXPECT_TRUE(pressKeyAt(display, position, down)) << "no key at " << position;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (received.empty() && std::chrono::steady_clock::now() < end) {
            handleMessagesFor(std::chrono::milliseconds(5));
        }
        return received.empty() ? KeyMessage{} : received.front();
    }

    // Types a key the test knows and waits for its release: whatever came
    // before it has been handled then.
    static void handleEverythingBefore() {
        press("AD04", true);
        received.clear();
        pressKeyAt(display, "AD04", false);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            handleMessagesFor(std::chrono::milliseconds(5));
            for (const KeyMessage& message : received) {
                if (message.message == WM_KEYUP && message.virtualKey == 'R') {
                    return;
                }
            }
        }
        ADD_FAILURE() << "the release of R never came";
    }

    static _XDisplay* display;
    static HWND window;
};

_XDisplay* KeyboardLayouts::display = nullptr;
HWND KeyboardLayouts::window = nullptr;

const char* const layouts[] = {"us", "sk", "fr", "de"};

// A key of the controls, where it sits on each layout, and its code.
struct ControlKey {
    const char* label;
    std::array<const char*, 4> position;  // us, sk, fr, de
    int virtualKey;
};

const ControlKey controlKeys[] = {
    {"1 (number row)", {"AE01", "AE01", "AE01", "AE01"}, '1'},
    {"2 (number row)", {"AE02", "AE02", "AE02", "AE02"}, '2'},
    {"R", {"AD04", "AD04", "AD04", "AD04"}, 'R'},
    {"G", {"AC05", "AC05", "AC05", "AC05"}, 'G'},
    {"B", {"AB05", "AB05", "AB05", "AB05"}, 'B'},
    {"A", {"AC01", "AC01", "AD01", "AC01"}, 'A'},
    {"Z", {"AB01", "AD06", "AD02", "AD06"}, 'Z'},
    {"Y", {"AD06", "AB01", "AD06", "AB01"}, 'Y'},
    {"S", {"AC02", "AC02", "AC02", "AC02"}, 'S'},
    {"P", {"AD10", "AD10", "AD10", "AD10"}, 'P'},
    {"L", {"AC09", "AC09", "AC09", "AC09"}, 'L'},
    {"H", {"AC06", "AC06", "AC06", "AC06"}, 'H'},
    {"keypad +", {"KPAD", "KPAD", "KPAD", "KPAD"}, VK_ADD},
    {"keypad -", {"KPSU", "KPSU", "KPSU", "KPSU"}, VK_SUBTRACT},
    {"F1", {"FK01", "FK01", "FK01", "FK01"}, VK_F1},
    {"Escape", {"ESC", "ESC", "ESC", "ESC"}, VK_ESCAPE},
    {"left Shift", {"LFSH", "LFSH", "LFSH", "LFSH"}, VK_SHIFT},
    {"right Shift", {"RTSH", "RTSH", "RTSH", "RTSH"}, VK_SHIFT},
    {"Ctrl", {"LCTL", "LCTL", "LCTL", "LCTL"}, VK_CONTROL},
};

TEST_F(KeyboardLayouts, EveryControlKeyGivesItsCodeOnEveryLayout) {
    for (std::size_t layout = 0; layout < std::size(layouts); ++layout) {
        useLayout(layouts[layout]);
        for (const ControlKey& key : controlKeys) {
            const char* position = key.position[layout];
            const KeyMessage down = press(position, true);
            EXPECT_EQ(down.message, static_cast<UINT>(WM_KEYDOWN)) << layouts[layout] << ": " << key.label;
            EXPECT_EQ(down.virtualKey, static_cast<WPARAM>(key.virtualKey))
                << layouts[layout] << ": " << key.label << " at " << position;
            const KeyMessage up = press(position, false);
            EXPECT_EQ(up.message, static_cast<UINT>(WM_KEYUP)) << layouts[layout] << ": " << key.label;
            EXPECT_EQ(up.virtualKey, static_cast<WPARAM>(key.virtualKey)) << layouts[layout] << ": " << key.label;
        }
        EXPECT_EQ(heldList(), " none") << layouts[layout] << ": keys left held";
    }
}

TEST_F(KeyboardLayouts, ShiftAndCtrlLeaveTheLetterAsItIs) {
    for (const char* layout : layouts) {
        useLayout(layout);
        for (const char* modifier : {"LFSH", "LCTL"}) {
            press(modifier, true);
            const KeyMessage letter = press("AC09", true);
            EXPECT_EQ(letter.message, static_cast<UINT>(WM_KEYDOWN)) << layout << " with " << modifier;
            EXPECT_EQ(letter.virtualKey, static_cast<WPARAM>('L')) << layout << " with " << modifier;
            press("AC09", false);
            press(modifier, false);
        }
        EXPECT_EQ(heldList(), " none") << layout;
    }
}

TEST_F(KeyboardLayouts, AKeyReleasedAfterALayoutSwitchIsReleased) {
    useLayout("us");
    EXPECT_EQ(press("AB01", true).virtualKey, static_cast<WPARAM>('Z'));
    useLayout("sk");  // AB01 now types y
    const KeyMessage up = press("AB01", false);
    EXPECT_EQ(up.message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(up.virtualKey, static_cast<WPARAM>('Z'));
    EXPECT_EQ(heldList(), " none");
}

TEST_F(KeyboardLayouts, DeadAndUnknownKeysLeaveNothingHeld) {
    const struct {
        const char* layout;
        const char* position;
    } keys[] = {
        {"sk", "AE12"},  // dead acute and caron
        {"fr", "AD11"},  // dead circumflex
        {"de", "TLDE"},  // dead circumflex
        {"de", "AE12"},  // dead acute
        {"us", "CAPS"},  // no code in the program
        {"us", "MENU"},
    };
    for (const auto& key : keys) {
        useLayout(key.layout);
        pressKeyAt(display, key.position, true);
        pressKeyAt(display, key.position, false);
        handleEverythingBefore();
        EXPECT_EQ(heldList(), " none") << key.layout << ": " << key.position;
    }
    // Caps Lock was pressed once: press it again to leave the server as it was.
    pressKeyAt(display, "CAPS", true);
    pressKeyAt(display, "CAPS", false);
}

}  // namespace
