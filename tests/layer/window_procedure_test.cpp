/*
 * Sends messages straight to handleWindowMessage, without a window, and checks the traces they
 * leave: the return value, the key table, press counts and active flag in shell(), messages posted
 * to the queue, and the recorded call of DefWindowProcA. shell() and the queue outlive a test, so
 * the fixture resets the state it relies on before each one and records calls only while a test
 * runs.
 */
#include "platform/sdl/test_seam.h"
#include "shell/shell.h"
#include "shell/window_procedure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class WindowProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(shell().keys, 0, sizeof shell().keys);
        shell().keyPresses = KeyPresses{};
        shell().active = true;
        // Drained before the test starts, so that a leftover message, such as a WM_QUIT, cannot be
        // taken for one this test caused.
        drainMessages();
        platform_seam::recordCalls(true);
    }
    void TearDown() override {
        platform_seam::recordCalls(false);
        drainMessages();
    }
    static void drainMessages() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Looks the name up in the call log, so the answer depends on recording having been on when
    // the message was handled.
    static bool defaultProcedureCalled() {
        const auto& log = platform_seam::callLog();
        return std::find(log.begin(), log.end(), "DefWindowProcA") != log.end();
    }
};

TEST_F(WindowProcedure, KeyDownAndUpSetAndClearTheirEntry) {
    EXPECT_EQ(handleWindowMessage(nullptr, WM_KEYDOWN, 'R', 0), 0);
    EXPECT_EQ(shell().keys['R'], 1);
    // Bit 30 of lParam says the key was already down, which marks a repeat; the low word is the
    // repeat count, here 1. The releases in the tests below carry bit 31 as well.
    handleWindowMessage(nullptr, WM_KEYDOWN, 'R', 0x40000001);  // auto-repeat
    EXPECT_EQ(shell().keys['R'], 1);
    EXPECT_EQ(handleWindowMessage(nullptr, WM_KEYUP, 'R', 0), 0);
    EXPECT_EQ(shell().keys['R'], 0);
    EXPECT_FALSE(defaultProcedureCalled());
}

TEST_F(WindowProcedure, AKeyDownIsCountedAndOutlivesItsRelease) {
    // Press and release both come before a frame could read the state: the table is back to 0, so
    // the count alone keeps the tap.
    handleWindowMessage(nullptr, WM_KEYDOWN, 'P', 0);
    handleWindowMessage(nullptr, WM_KEYUP, 'P', 0xC0000001);
    EXPECT_EQ(shell().keys['P'], 0);
    EXPECT_EQ(shell().keyPresses.plain['P'], 1);
    handleWindowMessage(nullptr, WM_KEYDOWN, 'P', 0);
    EXPECT_EQ(shell().keyPresses.plain['P'], 2) << "a second tap before the frame is a press of its own";
    handleWindowMessage(nullptr, WM_KEYDOWN, 'P', 0x40000001);  // auto-repeat
    EXPECT_EQ(shell().keyPresses.plain['P'], 2) << "a repeat adds none while a press waits";
    EXPECT_EQ(shell().keyPresses.withControl['P'], 0);
}

TEST_F(WindowProcedure, AKeyDownWithCtrlHeldIsCountedWithCtrl) {
    handleWindowMessage(nullptr, WM_KEYDOWN, VK_CONTROL, 0);
    handleWindowMessage(nullptr, WM_KEYDOWN, 'L', 0);
    handleWindowMessage(nullptr, WM_KEYUP, 'L', 0xC0000001);
    handleWindowMessage(nullptr, WM_KEYUP, VK_CONTROL, 0xC0000001);
    // Ctrl is judged at each key-down, so this press goes to plain and leaves the earlier one in
    // withControl.
    handleWindowMessage(nullptr, WM_KEYDOWN, 'L', 0);
    EXPECT_EQ(shell().keyPresses.withControl['L'], 1);
    EXPECT_EQ(shell().keyPresses.plain['L'], 1) << "the second L came after Ctrl was let go";
}

TEST_F(WindowProcedure, CodesBeyondTheTableAreIgnored) {
    handleWindowMessage(nullptr, WM_KEYDOWN, 256, 0);
    // The largest code a WPARAM can hold, which would expose a range check made on a narrowed or
    // signed value.
    handleWindowMessage(nullptr, WM_KEYDOWN, ~WPARAM{0}, 0);
    EXPECT_TRUE(std::all_of(std::begin(shell().keys), std::end(shell().keys), [](std::uint8_t k) { return k == 0; }));
    const KeyPresses none;
    const KeyPresses& counted = shell().keyPresses;
    EXPECT_TRUE(std::equal(std::begin(counted.plain), std::end(counted.plain), std::begin(none.plain)));
    EXPECT_EQ(shell().keyPresses.plain[0], 0) << "256 must not wrap round to code 0";
}

TEST_F(WindowProcedure, SystemKeysGoToTheDefaultProcedure) {
    handleWindowMessage(nullptr, WM_SYSKEYDOWN, VK_F10, 0);
    EXPECT_EQ(shell().keys[VK_F10], 0);
    EXPECT_TRUE(defaultProcedureCalled());
}

TEST_F(WindowProcedure, ActivationFollowsTheMinimisedFlagOnly) {
    struct Row {
        // The low word holds the activation state and the high word is nonzero for a minimised
        // window, so WA_ACTIVE with 1 in the high word still gives inactive.
        WPARAM wParam;
        bool active;
    } rows[] = {
        {WA_INACTIVE | (WPARAM{1} << 16), false},  // minimised
        {WA_ACTIVE, true},
        {WA_INACTIVE, true},  // lost the focus but still on screen
        {WA_ACTIVE | (WPARAM{1} << 16), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(handleWindowMessage(nullptr, WM_ACTIVATE, row.wParam, 0), 0);
        EXPECT_EQ(shell().active, row.active) << "wParam " << row.wParam;
    }
}

TEST_F(WindowProcedure, CloseOnlyPostsTheQuitMessageWithCodeZero) {
    EXPECT_EQ(handleWindowMessage(nullptr, WM_CLOSE, 0, 0), 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowProcedure, SizeWithoutSceneIsIgnored) {
    ASSERT_FALSE(shell().currentScene);
    // Width 800 sits in the low word, height 600 in the high one. The handler answers 0 itself, as
    // there is no scene to resize.
    EXPECT_EQ(handleWindowMessage(nullptr, WM_SIZE, SIZE_RESTORED, (600 << 16) | 800), 0);
    EXPECT_FALSE(defaultProcedureCalled());
}

TEST_F(WindowProcedure, ScreenSaverAndMonitorPowerAreRefusedOtherCommandsPassedOn) {
    struct Row {
        // The whole value counts: SC_SCREENSAVE + 1 is not taken for SC_SCREENSAVE and is passed
        // on.
        WPARAM command;
        bool passedOn;
    } rows[] = {
        {SC_SCREENSAVE, false}, {SC_MONITORPOWER, false}, {SC_MOVE, true},
        {SC_SIZE, true},        {SC_MINIMIZE, true},      {SC_SCREENSAVE + 1, true},
    };
    for (const Row& row : rows) {
        platform_seam::recordCalls(true);
        EXPECT_EQ(handleWindowMessage(nullptr, WM_SYSCOMMAND, row.command, 0), 0);
        EXPECT_EQ(defaultProcedureCalled(), row.passedOn) << std::hex << row.command;
    }
}

TEST_F(WindowProcedure, OtherMessagesGoToTheDefaultProcedure) {
    handleWindowMessage(nullptr, WM_CHAR, 'a', 0);
    EXPECT_TRUE(defaultProcedureCalled());
}

}  // namespace
