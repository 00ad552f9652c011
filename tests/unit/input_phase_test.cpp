/*
 * Runs applyInput on hand-made keyboard and pointer input and checks what one frame, or several in
 * a row, makes of it: the scene state, the language, the lasting choices and the events returned.
 * Keys reach it in two ways, as a table of keys held down, filled by holdOnly, and as key-downs
 * counted between frames by countKeyDown. Most tests are tables of rows, each naming only what
 * should change, so that anything else that moves is a failure. Where a test plays several frames,
 * the same state, key table and KeyPresses go into each call, because they carry what is held and
 * what has already acted.
 */
#include "scene/input_phase.h"

#include "platform/win32.h"
#include "scene/scene_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// The key tests do not look at the cursor, so the place is of no account to them. It reads as
// screen position, client position, then the frame's width and height.
constexpr PointerInput anyPointer{{0, 0}, {0, 0}, 800, 600};

// At the default 200 frames per second one frame moves a channel by 0.2 / 200.
constexpr float frameStep = 0.001f;

bool contains(const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Clears the whole table first, so a key that is not listed is up whatever the table held before;
// an uninitialised array may be passed in. KeyPresses is not touched: a key that has already acted
// does not act again just because it is set here once more.
void holdOnly(std::uint8_t (&keys)[256], const std::vector<int>& held) {
    std::fill(std::begin(keys), std::end(keys), std::uint8_t{0});
    for (const int key : held) {
        keys[key] = 1;
    }
}

// Every field the keys can change; the cursor fields are checked on their own.
void expectSameChoices(const SceneState& actual, const SceneState& expected) {
    // Floats are compared exactly, so a row must write its expected value as the same sum the step
    // makes, 0.5f + frameStep. A new field that a key can change has to be added here, or a wrong
    // change to it goes unseen.
    EXPECT_EQ(actual.framesPerSecond, expected.framesPerSecond);
    EXPECT_EQ(actual.lightingOn, expected.lightingOn);
    EXPECT_EQ(actual.viewBeneath, expected.viewBeneath);
    EXPECT_EQ(actual.selectedSlot, expected.selectedSlot);
    EXPECT_EQ(actual.texturesSwapped, expected.texturesSwapped);
    EXPECT_EQ(actual.helpShown, expected.helpShown);
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(::testing::Message() << "slot " << slot);
        EXPECT_EQ(actual.slotTexture[slot], expected.slotTexture[slot]);
        EXPECT_EQ(actual.slotAlpha[slot], expected.slotAlpha[slot]);
        EXPECT_EQ(actual.slotRed[slot], expected.slotRed[slot]);
        EXPECT_EQ(actual.slotGreen[slot], expected.slotGreen[slot]);
        EXPECT_EQ(actual.slotBlue[slot], expected.slotBlue[slot]);
    }
}

using Tweak = void (*)(SceneState& state, Language& language);

// One frame with a set of keys held. The expected state is a copy of the arranged one with
// expectedChange applied, so a row states only the difference. The name becomes part of the test's
// name and must be unique in its suite and made of letters, digits and underscores.
struct KeyCase {
    const char* name;
    std::vector<int> held;
    Tweak arrange;         // turns the default state into the one before the call; null keeps it
    Tweak expectedChange;  // turns the arranged state into the expected one; null expects no change
    std::vector<int> cleared;  // the held keys the call takes: they act again only on a further key-down
};

// GoogleTest finds this by the argument's type and prints the row's name when a test fails;
// without it the row would be shown as raw bytes.
void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

// Both slots at mid-level, so a step either way shows.
void midLevels(SceneState& state, Language&) {
    for (int slot = 0; slot < 2; ++slot) {
        state.slotAlpha[slot] = 0.5f;
        state.slotRed[slot] = 0.5f;
        state.slotGreen[slot] = 0.5f;
        state.slotBlue[slot] = 0.5f;
    }
}

class InputPhaseKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InputPhaseKeys, applies_the_row) {
    const KeyCase& row = GetParam();
    SceneState state;
    Language language = Language::slovak;
    LastingChoices lasting;
    if (row.arrange != nullptr) {
        row.arrange(state, language);
    }
    // Copied after arrange and before the call, so it holds the starting state and nothing that
    // applyInput did.
    SceneState expected = state;
    Language expectedLanguage = language;
    if (row.expectedChange != nullptr) {
        row.expectedChange(expected, expectedLanguage);
    }
    std::uint8_t keys[256];
    // No key-down is counted here: a key that is set in the held table and has not been taken yet
    // counts as a waiting press by itself.
    KeyPresses presses;
    holdOnly(keys, row.held);

    const FrameEvents events = applyInput(state, keys, presses, anyPointer, language, lasting);

    expectSameChoices(state, expected);
    EXPECT_EQ(language, expectedLanguage);
    EXPECT_FALSE(lasting.inspectorShown) << "only I shows the inspector";
    EXPECT_FALSE(lasting.lastingView.has_value()) << "only C shows the combine view";
    EXPECT_FALSE(events.copyCalls) << "only Ctrl+C with the inspector shown copies";
    // All 256 keys are checked, so taking a key that should stay is caught as well as leaving one
    // that should go. With 1 and 2 held, 1 is taken and 2 must still be waiting; modifiers and the
    // keys that step a colour are not taken at all.
    for (int key = 0; key < 256; ++key) {
        const bool stillHeld = contains(row.held, key) && !contains(row.cleared, key);
        EXPECT_EQ(pressWaiting(keys, presses, static_cast<std::uint8_t>(key)), stillHeld)
            << "key 0x" << std::hex << key;
    }
}

// 1 is looked at before 2, and 2 then stays waiting. The slot is settled before the texture and
// colour keys act, so in the last row plus and R change slot 0, not slot 1, which is selected by
// default.
INSTANTIATE_TEST_SUITE_P(
    InputSlot, InputPhaseKeys,
    ::testing::Values(
        KeyCase{"one_and_two_together_select_slot_zero", {'1', '2'}, nullptr,
                [](SceneState& s, Language&) { s.selectedSlot = 0; }, {'1'}},
        KeyCase{"two_alone_selects_slot_one", {'2'},
                [](SceneState& s, Language&) { s.selectedSlot = 0; },
                [](SceneState& s, Language&) { s.selectedSlot = 1; }, {'2'}},
        KeyCase{"the_slot_chosen_now_takes_this_calls_changes", {'1', 'R', VK_ADD}, midLevels,
                [](SceneState& s, Language&) {
                    // Slot 0 starts at texture 2, so one plus gives 3. R is missing from the
                    // cleared keys because a colour key goes on acting while it is held.
                    s.selectedSlot = 0;
                    s.slotTexture[0] = 3;
                    s.slotRed[0] = 0.5f + frameStep;
                },
                {'1', VK_ADD}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Each switch is tried from both of its positions. Ctrl turns L from the lighting to the language;
// only L is taken, and Ctrl stays held for other keys.
INSTANTIATE_TEST_SUITE_P(
    InputToggles, InputPhaseKeys,
    ::testing::Values(
        KeyCase{"ctrl_l_switches_the_language_on_not_the_lighting", {'L', VK_CONTROL}, nullptr,
                [](SceneState&, Language& language) { language = Language::english; }, {'L'}},
        KeyCase{"ctrl_l_switches_the_language_off_not_the_lighting", {'L', VK_CONTROL},
                [](SceneState&, Language& language) { language = Language::english; },
                [](SceneState&, Language& language) { language = Language::slovak; }, {'L'}},
        KeyCase{"l_turns_the_lighting_on", {'L'}, nullptr,
                [](SceneState& s, Language&) { s.lightingOn = true; }, {'L'}},
        KeyCase{"l_turns_the_lighting_off", {'L'},
                [](SceneState& s, Language&) { s.lightingOn = true; },
                [](SceneState& s, Language&) { s.lightingOn = false; }, {'L'}},
        KeyCase{"p_shows_all_combinations", {'P'}, nullptr,
                [](SceneState& s, Language&) { s.viewBeneath = View::grid; }, {'P'}},
        KeyCase{"p_returns_to_three_combinations", {'P'},
                [](SceneState& s, Language&) { s.viewBeneath = View::grid; },
                [](SceneState& s, Language&) { s.viewBeneath = View::combinations; }, {'P'}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// By default the last texture is 27; with textureTotal at 30 it is 29. A press at either end
// changes nothing but is still taken, so it does not wait and act later. With both keys held plus
// goes first, and minus is left for the next frame.
INSTANTIATE_TEST_SUITE_P(
    InputTexture, InputPhaseKeys,
    ::testing::Values(
        KeyCase{"plus_takes_the_next_texture", {VK_ADD},
                [](SceneState& s, Language&) { s.slotTexture[1] = 26; },
                [](SceneState& s, Language&) { s.slotTexture[1] = 27; }, {VK_ADD}},
        KeyCase{"plus_stops_at_the_last_texture", {VK_ADD},
                [](SceneState& s, Language&) { s.slotTexture[1] = 27; }, nullptr, {VK_ADD}},
        KeyCase{"plus_runs_on_into_the_added_pictures", {VK_ADD},
                [](SceneState& s, Language&) { s.textureTotal = 30; s.slotTexture[1] = 27; },
                [](SceneState& s, Language&) { s.slotTexture[1] = 28; }, {VK_ADD}},
        KeyCase{"plus_stops_at_the_last_added_picture", {VK_ADD},
                [](SceneState& s, Language&) { s.textureTotal = 30; s.slotTexture[1] = 29; }, nullptr, {VK_ADD}},
        KeyCase{"minus_takes_the_previous_texture", {VK_SUBTRACT},
                [](SceneState& s, Language&) { s.slotTexture[1] = 1; },
                [](SceneState& s, Language&) { s.slotTexture[1] = 0; }, {VK_SUBTRACT}},
        KeyCase{"minus_stops_at_the_first_texture", {VK_SUBTRACT},
                [](SceneState& s, Language&) { s.slotTexture[1] = 0; }, nullptr, {VK_SUBTRACT}},
        KeyCase{"plus_wins_and_minus_stays_held", {VK_ADD, VK_SUBTRACT},
                [](SceneState& s, Language&) { s.slotTexture[1] = 5; },
                [](SceneState& s, Language&) { s.slotTexture[1] = 6; }, {VK_ADD}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A raises alpha, Z lowers it and Shift turns both round; with both held only A acts. No key is
// taken, since these step in each frame while held. At the lower limit 0.0005 - 0.001 would be
// -0.0005, and the result is held at 0.
INSTANTIATE_TEST_SUITE_P(
    InputAlpha, InputPhaseKeys,
    ::testing::Values(
        KeyCase{"a_beats_z", {'A', 'Z'}, midLevels,
                [](SceneState& s, Language&) { s.slotAlpha[1] = 0.5f + frameStep; }, {}},
        KeyCase{"z_lowers_alpha", {'Z'}, midLevels,
                [](SceneState& s, Language&) { s.slotAlpha[1] = 0.5f - frameStep; }, {}},
        KeyCase{"shift_a_lowers_alpha", {'A', VK_SHIFT}, midLevels,
                [](SceneState& s, Language&) { s.slotAlpha[1] = 0.5f - frameStep; }, {}},
        KeyCase{"shift_z_raises_alpha", {'Z', VK_SHIFT}, midLevels,
                [](SceneState& s, Language&) { s.slotAlpha[1] = 0.5f + frameStep; }, {}},
        KeyCase{"alpha_stops_at_zero", {'Z'},
                [](SceneState& s, Language&) { s.slotAlpha[1] = 0.0005f; },
                [](SceneState& s, Language&) { s.slotAlpha[1] = 0.0f; }, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The step is 0.2 divided by the frame rate, so a channel moves 0.2 a second however fast frames
// come. Near the top 0.9995 + 0.001 would be 1.0005, and the result is held at 1.
INSTANTIATE_TEST_SUITE_P(
    InputColour, InputPhaseKeys,
    ::testing::Values(
        KeyCase{"r_g_b_raise_their_own_channels", {'R', 'G', 'B'}, midLevels,
                [](SceneState& s, Language&) {
                    s.slotRed[1] = 0.5f + frameStep;
                    s.slotGreen[1] = 0.5f + frameStep;
                    s.slotBlue[1] = 0.5f + frameStep;
                },
                {}},
        KeyCase{"shift_lowers_red_green_and_blue", {'R', 'G', 'B', VK_SHIFT}, midLevels,
                [](SceneState& s, Language&) {
                    s.slotRed[1] = 0.5f - frameStep;
                    s.slotGreen[1] = 0.5f - frameStep;
                    s.slotBlue[1] = 0.5f - frameStep;
                },
                {}},
        KeyCase{"the_step_follows_the_frame_rate", {'R'},
                [](SceneState& s, Language& e) {
                    // The levels are set first and only the frame rate differs from the default:
                    // 0.2 / 40 gives a step of 0.005, five times the step at 200 frames per
                    // second.
                    midLevels(s, e);
                    s.framesPerSecond = 40.0f;
                },
                [](SceneState& s, Language&) { s.slotRed[1] = 0.5f + 0.005f; }, {}},
        KeyCase{"red_stops_at_one", {'R'},
                [](SceneState& s, Language&) { s.slotRed[1] = 0.9995f; },
                [](SceneState& s, Language&) { s.slotRed[1] = 1.0f; }, {}},
        KeyCase{"shift_g_holds_green_at_zero", {'G', VK_SHIFT},
                [](SceneState& s, Language&) { s.slotGreen[1] = 0.0f; }, nullptr, {}},
        KeyCase{"limits_hold_only_the_channel_that_moved", {'G'},
                [](SceneState& s, Language& e) {
                    // Red and alpha start outside 0 to 1 and must stay so, because only the
                    // channel whose key is held is brought within the limits. Limiting all four in
                    // each frame would change red to 1 and alpha to 0 and fail the row.
                    midLevels(s, e);
                    s.slotRed[1] = 1.5f;
                    s.slotAlpha[1] = -0.5f;
                },
                [](SceneState& s, Language&) { s.slotGreen[1] = 0.5f + frameStep; }, {}},
        KeyCase{"an_infinite_frame_rate_moves_nothing", {'A', 'R', 'G', 'B'},
                [](SceneState& s, Language& e) {
                    // 0.2 divided by infinity is 0, so the keys act with a step of nothing and
                    // each channel keeps its 0.5.
                    midLevels(s, e);
                    s.framesPerSecond = std::numeric_limits<float>::infinity();
                },
                nullptr, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// S and H are not switches: their two flags follow the keys in each frame, set while held and
// cleared when up, so neither key is ever taken. The row that lets go therefore starts with both
// flags set and no key held.
INSTANTIATE_TEST_SUITE_P(
    InputHeldKeys, InputPhaseKeys,
    ::testing::Values(
        KeyCase{"modifiers_alone_change_nothing", {VK_CONTROL, VK_SHIFT}, nullptr, nullptr, {}},
        KeyCase{"s_and_h_held_swap_the_textures_and_show_the_help", {'S', 'H'}, nullptr,
                [](SceneState& s, Language&) {
                    s.texturesSwapped = true;
                    s.helpShown = true;
                },
                {}},
        KeyCase{"s_and_h_let_go_end_the_swap_and_the_help", {},
                [](SceneState& s, Language&) {
                    s.texturesSwapped = true;
                    s.helpShown = true;
                },
                [](SceneState& s, Language&) {
                    s.texturesSwapped = false;
                    s.helpShown = false;
                },
                {}},
        KeyCase{"all_keys_at_once_let_go_only_of_1_l_plus_and_p",
                {'1', '2', 'L', VK_CONTROL, VK_ADD, VK_SUBTRACT, 'A', 'Z', 'R', 'G', 'B', VK_SHIFT, 'P'},
                midLevels,
                [](SceneState& s, Language& language) {
                    // Several rules meet here. Ctrl sends L to the language, so the lighting stays
                    // as it was. 1 wins over 2, so the remaining changes land in slot 0. A wins
                    // over Z but Shift turns it downwards, as it does red, green and blue. 2 and
                    // minus lose their turn and stay waiting.
                    language = Language::english;
                    s.selectedSlot = 0;
                    s.slotTexture[0] = 3;
                    s.slotAlpha[0] = 0.5f - frameStep;
                    s.slotRed[0] = 0.5f - frameStep;
                    s.slotGreen[0] = 0.5f - frameStep;
                    s.slotBlue[0] = 0.5f - frameStep;
                    s.viewBeneath = View::grid;
                },
                {'1', 'L', VK_ADD, 'P'}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(InputPhaseFrames, minus_held_with_plus_acts_in_the_next_frame) {
    SceneState state;
    state.slotTexture[1] = 5;
    Language language = Language::slovak;
    LastingChoices lasting;
    std::uint8_t keys[256];
    KeyPresses presses;
    holdOnly(keys, {VK_ADD, VK_SUBTRACT});

    applyInput(state, keys, presses, anyPointer, language, lasting);
    EXPECT_EQ(state.slotTexture[1], 6u);
    EXPECT_TRUE(pressWaiting(keys, presses, VK_SUBTRACT));

    // Plus was taken in the first frame and is still held, so it no longer stands in the way:
    // minus now acts and brings 6 back to 5.
    applyInput(state, keys, presses, anyPointer, language, lasting);
    EXPECT_EQ(state.slotTexture[1], 5u);
    EXPECT_FALSE(pressWaiting(keys, presses, VK_SUBTRACT));
}

TEST(InputPhaseFrames, a_held_colour_key_keeps_stepping) {
    SceneState state;
    state.slotRed[1] = 0.5f;
    Language language = Language::slovak;
    LastingChoices lasting;
    std::uint8_t keys[256];
    KeyPresses presses;
    holdOnly(keys, {'R'});

    applyInput(state, keys, presses, anyPointer, language, lasting);
    applyInput(state, keys, presses, anyPointer, language, lasting);
    // The step is added twice, in the order the two frames add it, because 0.5f + 2 * frameStep
    // could round to a different float and the comparison is exact.
    EXPECT_EQ(state.slotRed[1], 0.5f + frameStep + frameStep);
}

// I and Ctrl+C: the inspector's keys, with the inspector shown before the call or not.
struct InspectorKeyCase {
    const char* name;
    std::vector<int> held;
    bool shownBefore;
    bool shownAfter;
    bool copyRequested;
    std::vector<int> cleared;
};

void PrintTo(const InspectorKeyCase& row, std::ostream* out) { *out << row.name; }

class InputPhaseInspector : public ::testing::TestWithParam<InspectorKeyCase> {};

// The language starts as English, the reverse of the other key tests, and must still be English
// after Ctrl with C.
TEST_P(InputPhaseInspector, applies_the_row) {
    const InspectorKeyCase& row = GetParam();
    SceneState state;
    Language language = Language::english;
    LastingChoices lasting;
    lasting.inspectorShown = row.shownBefore;
    std::uint8_t keys[256];
    KeyPresses presses;
    holdOnly(keys, row.held);

    const FrameEvents events = applyInput(state, keys, presses, anyPointer, language, lasting);

    EXPECT_EQ(lasting.inspectorShown, row.shownAfter);
    EXPECT_EQ(events.copyCalls, row.copyRequested);
    EXPECT_EQ(language, Language::english);
    for (int key = 0; key < 256; ++key) {
        const bool stillHeld = contains(row.held, key) && !contains(row.cleared, key);
        EXPECT_EQ(pressWaiting(keys, presses, static_cast<std::uint8_t>(key)), stillHeld)
            << "key 0x" << std::hex << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    InputInspector, InputPhaseInspector,
    ::testing::Values(
        InspectorKeyCase{"i_shows_the_inspector", {'I'}, false, true, false, {'I'}},
        InspectorKeyCase{"i_hides_the_inspector", {'I'}, true, false, false, {'I'}},
        InspectorKeyCase{"ctrl_c_copies_while_shown", {'C', VK_CONTROL}, true, true, true, {'C'}},
        InspectorKeyCase{"ctrl_c_without_the_inspector_copies_nothing", {'C', VK_CONTROL}, false, false, false,
                         {'C'}},
        InspectorKeyCase{"c_alone_copies_nothing", {'C'}, true, true, false, {'C'}},
        InspectorKeyCase{"i_with_ctrl_c_hides_and_copies_nothing", {'I', 'C', VK_CONTROL}, true, false, false,
                         {'I', 'C'}}),
    [](const ::testing::TestParamInfo<InspectorKeyCase>& info) { return info.param.name; });

TEST(InputPhaseFrames, c_asks_for_the_combine_view_once_and_ctrl_c_does_not) {
    SceneState state;
    Language language = Language::english;
    LastingChoices lasting;
    std::uint8_t keys[256];
    KeyPresses presses;
    holdOnly(keys, {'C'});
    EXPECT_TRUE(applyInput(state, keys, presses, anyPointer, language, lasting).toggleCombineView);
    EXPECT_FALSE(lasting.lastingView.has_value()) << "the scene decides, knowing the driver";
    EXPECT_FALSE(applyInput(state, keys, presses, anyPointer, language, lasting).toggleCombineView)
        << "C acts once a press";
    // C pressed again, with Ctrl held.
    holdOnly(keys, {'C', VK_CONTROL});
    // C was taken in the first frame, so setting it in the table again is not enough to make it
    // act. Only with this counted key-down does the check that follows show that Ctrl keeps C from
    // asking for the view.
    countKeyDown(presses, 'C', true, false);
    EXPECT_FALSE(applyInput(state, keys, presses, anyPointer, language, lasting).toggleCombineView);
}

TEST(InputPhaseFrames, a_copy_request_lasts_one_frame) {
    SceneState state;
    Language language = Language::english;
    LastingChoices lasting;
    lasting.inspectorShown = true;
    std::uint8_t keys[256];
    KeyPresses presses;
    holdOnly(keys, {'C', VK_CONTROL});
    // Stops the test on failure, since a second frame without a copy would mean nothing if the
    // first had not copied either.
    ASSERT_TRUE(applyInput(state, keys, presses, anyPointer, language, lasting).copyCalls);
    EXPECT_FALSE(applyInput(state, keys, presses, anyPointer, language, lasting).copyCalls)
        << "Ctrl+C held copies once, as C is taken when it acts";
}

// Keys tapped between two frames: pressed and released before the frame, so
// the held table is empty and only the counted key-downs are left.
struct Tap {
    int key;
    // Whether Ctrl was down at the key-down itself. It has to travel with the press, as the held
    // table is empty by the time the frame reads it.
    bool withControl;
};

// The defaults are the state each tap test starts from, so a row names only what differs. The last
// four fields are requests that last one frame; the others stay as they are, so a later frame's
// outcome has to repeat them.
struct Outcome {
    bool lightingOn = false;
    View viewBeneath = View::combinations;
    bool english = false;
    std::int32_t selectedSlot = 1;
    std::uint32_t texture = 5;  // the selected slot's
    bool inspectorShown = false;
    bool screenshot = false;
    bool copyCalls = false;
    bool combineToggle = false;
    bool rendererToggle = false;
};

struct TapCase {
    const char* name;
    std::vector<Tap> taps;
    bool inspectorShownBefore;
    // Needs at least one entry, even for a row without taps, because the test copies the last one.
    std::vector<Outcome> frames;  // after each frame; the frame after the last changes nothing
};

void PrintTo(const TapCase& row, std::ostream* out) { *out << row.name; }

class InputPhaseTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(InputPhaseTaps, act_once_each) {
    const TapCase& row = GetParam();
    SceneState state;
    // Both slots start at 5, the texture Outcome expects by default, so the comparison holds
    // whichever slot a row selects.
    state.slotTexture[0] = 5;
    state.slotTexture[1] = 5;
    Language language = Language::slovak;
    LastingChoices lasting;
    lasting.inspectorShown = row.inspectorShownBefore;
    std::uint8_t keys[256];
    holdOnly(keys, {});
    KeyPresses presses;
    for (const Tap& tap : row.taps) {
        countKeyDown(presses, static_cast<std::uint8_t>(tap.key), tap.withControl, false);
    }
    std::vector<Outcome> frames = row.frames;
    frames.push_back(frames.back());
    // Taken after push_back, which may move the vector's storage and would leave an earlier
    // reference dangling. The added frame expects the same lasting state with no requests, which
    // proves that no press is left over and none acts twice.
    Outcome& quiet = frames.back();
    quiet.screenshot = quiet.copyCalls = quiet.combineToggle = quiet.rendererToggle = false;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame + 1);
        const Outcome& expected = frames[frame];
        const FrameEvents events = applyInput(state, keys, presses, anyPointer, language, lasting);
        EXPECT_EQ(state.lightingOn, expected.lightingOn);
        EXPECT_EQ(state.viewBeneath, expected.viewBeneath);
        EXPECT_EQ(language == Language::english, expected.english);
        EXPECT_EQ(state.selectedSlot, expected.selectedSlot);
        EXPECT_EQ(state.slotTexture[state.selectedSlot], expected.texture);
        EXPECT_EQ(lasting.inspectorShown, expected.inspectorShown);
        EXPECT_EQ(events.screenshot, expected.screenshot);
        EXPECT_EQ(events.copyCalls, expected.copyCalls);
        EXPECT_EQ(events.toggleCombineView, expected.combineToggle);
        EXPECT_EQ(events.toggleRenderer, expected.rendererToggle);
        EXPECT_EQ(lasting.renderer, RendererKind::fixedFunction) << "X asks; the scene, knowing the driver, decides";
    }
}

// Starts from the default Outcome and lets the row alter it. The parameter is a plain function
// pointer, so the lambdas passed in cannot capture anything.
Outcome with(void (*change)(Outcome&)) {
    Outcome outcome;
    change(outcome);
    return outcome;
}

// A key gives up one press a frame, so L twice takes two frames, on and then off, and F12 three
// times gives three frames with a screenshot each. Where two keys share a job the fixed order
// decides: 1 acts in the first frame and 2 in the second, ending on slot 1 again. Presses are
// queued, not lost.
INSTANTIATE_TEST_SUITE_P(
    InputTaps, InputPhaseTaps,
    ::testing::Values(
        TapCase{"no_key_changes_nothing", {}, false, {Outcome{}}},
        TapCase{"p", {{'P', false}}, false, {with([](Outcome& o) { o.viewBeneath = View::grid; })}},
        TapCase{"l_twice_on_then_off", {{'L', false}, {'L', false}}, false,
                {with([](Outcome& o) { o.lightingOn = true; }), Outcome{}}},
        TapCase{"ctrl_l_switches_only_the_language", {{'L', true}}, false,
                {with([](Outcome& o) { o.english = true; })}},
        TapCase{"ctrl_l_and_l_both_act", {{'L', false}, {'L', true}}, false,
                {with([](Outcome& o) { o.english = true; }), with([](Outcome& o) {
                     // L was tapped before Ctrl+L, yet the language switches first and the
                     // lighting a frame later. English has to be repeated here because it lasts.
                     o.english = true;
                     o.lightingOn = true;
                 })}},
        TapCase{"i", {{'I', false}}, false, {with([](Outcome& o) { o.inspectorShown = true; })}},
        TapCase{"f12_three_times_three_screenshots", {{VK_F12, false}, {VK_F12, false}, {VK_F12, false}}, false,
                {with([](Outcome& o) { o.screenshot = true; }), with([](Outcome& o) { o.screenshot = true; }),
                 with([](Outcome& o) { o.screenshot = true; })}},
        TapCase{"c_asks_for_the_combine_view", {{'C', false}}, false,
                {with([](Outcome& o) { o.combineToggle = true; })}},
        TapCase{"ctrl_c_copies_with_the_inspector_shown", {{'C', true}}, true, {with([](Outcome& o) {
                    o.inspectorShown = true;
                    o.copyCalls = true;
                })}},
        TapCase{"x_asks_for_the_other_renderer", {{'X', false}}, false,
                {with([](Outcome& o) { o.rendererToggle = true; })}},
        TapCase{"ctrl_x_too", {{'X', true}}, false, {with([](Outcome& o) { o.rendererToggle = true; })}},
        TapCase{"x_twice_asks_twice", {{'X', false}, {'X', false}}, false,
                {with([](Outcome& o) { o.rendererToggle = true; }),
                 with([](Outcome& o) { o.rendererToggle = true; })}},
        TapCase{"one_selects_slot_zero", {{'1', false}}, false, {with([](Outcome& o) { o.selectedSlot = 0; })}},
        TapCase{"one_then_two_select_in_turn", {{'1', false}, {'2', false}}, false,
                {with([](Outcome& o) { o.selectedSlot = 0; }), Outcome{}}},
        TapCase{"plus_twice_two_textures_on", {{VK_ADD, false}, {VK_ADD, false}}, false,
                {with([](Outcome& o) { o.texture = 6; }), with([](Outcome& o) { o.texture = 7; })}},
        TapCase{"minus", {{VK_SUBTRACT, false}}, false, {with([](Outcome& o) { o.texture = 4; })}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// The pointer's place itself has a table of its own; here, that the phase
// keeps the screen position and places the cross and the pixel from the
// client position over the frame's size.
TEST(InputPhasePointer, PlacesTheCrossFromTheClientPositionOverTheFrame) {
    // Pixels count from the bottom, so client y 400 in a frame 600 high gives 600 - 1 - 400 = 199.
    // The cross is placed on an 800 x 600 scale: in the 1600 x 1200 frame client (800, 600) is
    // pixel (800, 599) and cross (400, 299).
    const struct {
        const char* name;
        PointerInput pointer;
        std::int32_t crossX, crossY, pixelX, pixelY;
    } rows[] = {
        {"800 x 600 at the origin", {{100, 400}, {100, 400}, 800, 600}, 100, 199, 100, 199},
        {"window moved, 1600 x 1200", {{900, 700}, {800, 600}, 1600, 1200}, 400, 299, 800, 599},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SceneState state;
        Language language = Language::slovak;
        LastingChoices lasting;
        std::uint8_t keys[256];
        KeyPresses presses;
        holdOnly(keys, {});
        applyInput(state, keys, presses, row.pointer, language, lasting);
        // The second row has different screen and client positions, 900, 700 against 800, 600, so
        // mixing the two up would show here or in the checks below.
        EXPECT_EQ(state.cursorScreen.x, row.pointer.screen.x);
        EXPECT_EQ(state.cursorScreen.y, row.pointer.screen.y);
        EXPECT_EQ(state.cursorX, row.crossX);
        EXPECT_EQ(state.cursorY, row.crossY);
        EXPECT_EQ(state.pointerPixelX, row.pixelX);
        EXPECT_EQ(state.pointerPixelY, row.pixelY);
    }
}

}  // namespace
