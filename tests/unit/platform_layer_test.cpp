// The SDL layer's translations: key codes into key messages, Windows-1250
// texts into UTF-8.
#include "platform/test_seam.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// One key event with the message and virtual key it must become. `key`, `pressed` and `alt` go in;
// `message` and `virtualKey` are what comes out.
struct KeyCase {
    SDL_Keycode key;
    bool pressed;
    bool alt;
    UINT message;
    WPARAM virtualKey;
};

TEST(KeyTranslation, MapsKeysToVirtualKeyMessages) {
    // SDL's letter codes are lower case ('a' is 0x61) while virtual keys use the capital ('A' is
    // 0x41), so a code passed through unchanged fails here. Left and right modifier keys share one
    // virtual key.
    const KeyCase rows[] = {
        {SDLK_a, true, false, WM_KEYDOWN, 'A'},
        {SDLK_z, false, false, WM_KEYUP, 'Z'},
        {SDLK_1, true, false, WM_KEYDOWN, '1'},
        {SDLK_2, true, false, WM_KEYDOWN, '2'},
        {SDLK_F1, true, false, WM_KEYDOWN, VK_F1},
        {SDLK_KP_PLUS, true, false, WM_KEYDOWN, VK_ADD},
        {SDLK_KP_MINUS, true, false, WM_KEYDOWN, VK_SUBTRACT},
        {SDLK_ESCAPE, true, false, WM_KEYDOWN, VK_ESCAPE},
        {SDLK_LSHIFT, true, false, WM_KEYDOWN, VK_SHIFT},
        {SDLK_RSHIFT, false, false, WM_KEYUP, VK_SHIFT},
        {SDLK_LCTRL, true, false, WM_KEYDOWN, VK_CONTROL},
        {SDLK_RCTRL, true, false, WM_KEYDOWN, VK_CONTROL},
        // Alt held, Alt itself and F10 are system keys.
        {SDLK_F4, true, true, WM_SYSKEYDOWN, VK_F4},
        {SDLK_l, false, true, WM_SYSKEYUP, 'L'},
        {SDLK_LALT, true, false, WM_SYSKEYDOWN, VK_MENU},
        {SDLK_F10, true, false, WM_SYSKEYDOWN, VK_F10},
        {SDLK_F10, false, false, WM_SYSKEYUP, VK_F10},
    };
    for (const KeyCase& row : rows) {
        // Fresh for each row, so a result left from the row before cannot pass for this one.
        platform_seam::TranslatedKey got{};
        ASSERT_TRUE(platform_seam::translateKeyForTest(row.key, row.pressed, row.alt, got)) << row.key;
        EXPECT_EQ(got.message, row.message) << SDL_GetKeyName(row.key);
        EXPECT_EQ(got.virtualKey, row.virtualKey) << SDL_GetKeyName(row.key);
    }
}

TEST(KeyTranslation, KeysWithoutCodeAreDropped) {
    platform_seam::TranslatedKey got{};
    EXPECT_FALSE(platform_seam::translateKeyForTest(SDLK_CAPSLOCK, true, false, got));
}

TEST(MessageBoxText, Windows1250BecomesUtf8) {
    EXPECT_EQ(platform_seam::windows1250ToUtf8("Nejde n\xE1jst PixelFormat."), "Nejde n\xC3\xA1jst PixelFormat.");
    // 0xE8 tells the code pages apart: in Windows-1250 it is U+010D, hence C4 8D, where Latin-1
    // would give C3 A8.
    EXPECT_EQ(platform_seam::windows1250ToUtf8("Chyba na\xE8\xEDtania obr\xE1zka."),
              "Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka.");
    EXPECT_EQ(platform_seam::windows1250ToUtf8("plain"), "plain");
    EXPECT_EQ(platform_seam::windows1250ToUtf8("a\x98z"), "a?z");  // undefined in Windows-1250
}

TEST(CursorSemantics, ShowCursorCountsLikeWindows) {
    // Shown while the counter is 0 or more; each call moves it by one.
    int count = ShowCursor(TRUE);
    // Brings a positive counter down to 0, the lowest value that still shows the cursor. From 0,
    // the call above returns 1 and one pass ends the loop.
    while (count > 0) {
        count = ShowCursor(FALSE);
    }
    EXPECT_TRUE(platform_seam::cursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(platform_seam::cursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    // From -2 one TRUE reaches just -1, so the cursor stays hidden until the second.
    EXPECT_FALSE(platform_seam::cursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(platform_seam::cursorVisible());
}

}  // namespace
