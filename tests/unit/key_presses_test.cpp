/*
 * Checks how key-downs counted between frames and a table of held keys turn into presses that a
 * frame takes one by one. A test feeds its own Tables through countKeyDown, by writing the held
 * table directly, or both, then drains them with takePress, which answers none, plain or
 * withControl. pressWaiting looks at the same two sources and must change neither. The last two
 * arguments of countKeyDown are Ctrl at the key-down and whether the key-down is an auto-repeat.
 */
#include "scene/key_presses.h"

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

// One test's input state, starting with nothing held. The held table is indexed by virtual-key
// code, and for letters that code is the capital's character, hence 'P' and 'L'.
struct Tables {
    std::uint8_t keys[256] = {};
    KeyPresses presses;
};

TEST(KeyPresses, a_tap_released_before_the_frame_is_taken_once) {
    Tables t;
    // The held table stays 0, as if the key were already up again, so the count alone must carry
    // the press to the frame.
    countKeyDown(t.presses, 'P', false, false);
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::plain);
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::none);
}

TEST(KeyPresses, each_key_down_is_a_press_of_its_own) {
    Tables t;
    for (int tap = 0; tap < 3; ++tap) {
        countKeyDown(t.presses, VK_F12, false, false);
    }
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(takePress(t.keys, t.presses, VK_F12), KeyPress::plain) << "frame " << frame;
    }
    EXPECT_EQ(takePress(t.keys, t.presses, VK_F12), KeyPress::none);
}

TEST(KeyPresses, a_held_key_is_let_go_of_with_its_press) {
    Tables t;
    // One press shows up in both sources here. A take has to settle both, or the second take would
    // find the key still held and answer plain again.
    t.keys['P'] = 1;
    countKeyDown(t.presses, 'P', false, false);
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::plain);
    EXPECT_FALSE(pressWaiting(t.keys, t.presses, 'P'));
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::none) << "held on, it acts again only on a repeat";
}

// A key held on acts once; it acts again once let go of and held again, or
// after a further key-down.
TEST(KeyPresses, a_held_key_acts_again_after_a_release_or_a_key_down) {
    enum class Step { hold, release, repeat, take };
    const struct {
        Step step;
        // Rows of the other steps leave this value-initialised, and the loop does not read it for
        // them.
        KeyPress taken;  // for Step::take
    } steps[] = {
        {Step::hold, {}},    {Step::take, KeyPress::plain},   {Step::take, KeyPress::none},
        {Step::release, {}}, {Step::take, KeyPress::none},    {Step::hold, {}},
        {Step::take, KeyPress::plain}, {Step::repeat, {}},    {Step::take, KeyPress::plain},
        {Step::take, KeyPress::none},
    };
    Tables t;
    // Raised before use, so the step number in a failure message counts rows from 1.
    int index = 0;
    for (const auto& row : steps) {
        ++index;
        switch (row.step) {
        case Step::hold: t.keys['P'] = 1; break;
        case Step::release: t.keys['P'] = 0; break;
        case Step::repeat: countKeyDown(t.presses, 'P', false, true); break;
        case Step::take: EXPECT_EQ(takePress(t.keys, t.presses, 'P'), row.taken) << "step " << index; break;
        }
    }
    // The last hold has no release after it. Since the table still reads 1, the fact that this
    // press was taken must be remembered in presses.
    EXPECT_EQ(t.keys['P'], 1) << "taking leaves the held table as it was";
}

TEST(KeyPresses, auto_repeats_leave_no_backlog) {
    Tables t;
    countKeyDown(t.presses, 'P', false, false);
    // A repeat that arrives while a press still waits adds nothing: three key-downs here give one
    // press, where three separate taps would give three.
    countKeyDown(t.presses, 'P', false, true);
    countKeyDown(t.presses, 'P', false, true);
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::plain);
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::none);
    countKeyDown(t.presses, 'P', false, true);
    EXPECT_EQ(takePress(t.keys, t.presses, 'P'), KeyPress::plain) << "a repeat after a frame acts";
}

TEST(KeyPresses, the_count_stops_at_its_largest_value) {
    Tables t;
    // 300 taps exceed what a byte counts. Wrapped round, 300 - 256 = 44 would remain; a count that
    // stops at its top leaves 255.
    for (int tap = 0; tap < 300; ++tap) {
        countKeyDown(t.presses, VK_ADD, false, false);
    }
    int taken = 0;
    // Ends at the first none, so it relies on every take using up one counted press.
    while (takePress(t.keys, t.presses, VK_ADD) != KeyPress::none) {
        ++taken;
    }
    EXPECT_EQ(taken, 255) << "wrapping round would have lost all but 44";
}

// The kind of press: Ctrl as it was at the key-down, else as it is now.
struct KindCase {
    const char* name;
    bool controlAtKeyDown;
    bool counted;          // the key-down was seen, not only the held table set
    bool heldNow;
    bool controlHeldNow;
    KeyPress expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const KindCase& row, std::ostream* out) { *out << row.name; }

class KeyPressKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(KeyPressKinds, follow_ctrl_at_the_key_down) {
    const KindCase& row = GetParam();
    Tables t;
    // The key-down is counted before Ctrl's present state is set, so the two can differ. With L
    // counted without Ctrl and Ctrl held afterwards, the answer must be plain.
    if (row.counted) {
        countKeyDown(t.presses, 'L', row.controlAtKeyDown, false);
    }
    t.keys['L'] = row.heldNow ? 1 : 0;
    t.keys[VK_CONTROL] = row.controlHeldNow ? 1 : 0;
    EXPECT_EQ(takePress(t.keys, t.presses, 'L'), row.expected);
    // Taking L reads Ctrl's entry but must not mark Ctrl itself as taken, so a held Ctrl still
    // waits as a press of its own.
    EXPECT_EQ(pressWaiting(t.keys, t.presses, VK_CONTROL), row.controlHeldNow) << "Ctrl is not taken with L";
}

INSTANTIATE_TEST_SUITE_P(
    KeyPresses, KeyPressKinds,
    ::testing::Values(
        KindCase{"ctrl_l_tapped_and_all_released", true, true, false, false, KeyPress::withControl},
        KindCase{"l_tapped_then_ctrl_pressed", false, true, false, true, KeyPress::plain},
        KindCase{"ctrl_l_with_ctrl_released_before_the_frame", true, true, true, false, KeyPress::withControl},
        KindCase{"held_without_a_counted_key_down_reads_ctrl_now", false, false, true, true, KeyPress::withControl},
        KindCase{"held_alone", false, false, true, false, KeyPress::plain},
        KindCase{"nothing", false, false, false, true, KeyPress::none}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST(KeyPresses, presses_with_ctrl_are_taken_first_and_none_is_lost) {
    Tables t;
    // The plain press arrives first but is taken second: the order goes by kind, not by arrival.
    countKeyDown(t.presses, 'L', false, false);
    countKeyDown(t.presses, 'L', true, false);
    EXPECT_EQ(takePress(t.keys, t.presses, 'L'), KeyPress::withControl);
    EXPECT_EQ(takePress(t.keys, t.presses, 'L'), KeyPress::plain);
    EXPECT_EQ(takePress(t.keys, t.presses, 'L'), KeyPress::none);
}

TEST(KeyPresses, waiting_is_held_or_counted_and_takes_nothing) {
    Tables t;
    EXPECT_FALSE(pressWaiting(t.keys, t.presses, VK_ESCAPE));
    countKeyDown(t.presses, VK_ESCAPE, false, false);
    EXPECT_TRUE(pressWaiting(t.keys, t.presses, VK_ESCAPE));
    // Asked twice on purpose; the second answer would be false if asking used the press up.
    EXPECT_TRUE(pressWaiting(t.keys, t.presses, VK_ESCAPE));
    // Fresh tables with no key-down counted, so that the held table alone has to give the answer.
    Tables held;
    held.keys[VK_ESCAPE] = 1;
    EXPECT_TRUE(pressWaiting(held.keys, held.presses, VK_ESCAPE));
    EXPECT_FALSE(pressWaiting(held.keys, held.presses, VK_F1));
}

}  // namespace
