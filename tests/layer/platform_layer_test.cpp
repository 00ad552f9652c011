// The SDL layer's translations: key positions and the layout's key codes into
// virtual-key codes and key messages, Windows-1250 texts into UTF-8.
#include "platform/key_messages.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/text_encoding.h"
#include "platform/sdl/test_seam.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// What SDL reports for a key on a layout (its position and the layout's key
// code there) and the virtual-key code Windows gives it.
struct LayoutKey {
    const char* layout;
    SDL_Scancode position;
    SDL_Keycode key;
    int virtualKey;
};

TEST(KeyTranslation, NumberRowByPositionLettersByLayout) {
    const LayoutKey rows[] = {
        {"us", SDL_SCANCODE_1, SDLK_1, '1'},
        {"us", SDL_SCANCODE_2, SDLK_2, '2'},
        {"us", SDL_SCANCODE_0, SDLK_0, '0'},
        {"us", SDL_SCANCODE_Z, SDLK_z, 'Z'},
        {"us", SDL_SCANCODE_R, SDLK_r, 'R'},
        // Slovak: the number row types + ľ š …, and Y and Z trade places.
        {"sk", SDL_SCANCODE_1, SDLK_PLUS, '1'},
        {"sk", SDL_SCANCODE_2, 0x13E, '2'},
        {"sk", SDL_SCANCODE_9, 0xE1, '9'},
        {"sk", SDL_SCANCODE_Y, SDLK_z, 'Z'},
        {"sk", SDL_SCANCODE_Z, SDLK_y, 'Y'},
        // French: & é " … on the number row; A/Q and Z/W trade places, M sits right of L.
        {"fr", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
        {"fr", SDL_SCANCODE_2, 0xE9, '2'},
        {"fr", SDL_SCANCODE_Q, SDLK_a, 'A'},
        {"fr", SDL_SCANCODE_A, SDLK_q, 'Q'},
        {"fr", SDL_SCANCODE_W, SDLK_z, 'Z'},
        {"fr", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
        {"fr", SDL_SCANCODE_M, SDLK_COMMA, 0},
        {"de", SDL_SCANCODE_1, SDLK_1, '1'},
        {"de", SDL_SCANCODE_Y, SDLK_z, 'Z'},
        {"de", SDL_SCANCODE_LEFTBRACKET, 0xFC, 0},
        // Russian has no Latin letters: the letter keys are named by position.
        {"ru", SDL_SCANCODE_R, 0x43A, 'R'},
        {"ru", SDL_SCANCODE_L, 0x434, 'L'},
        // The same on every layout.
        {"any", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, VK_ADD},
        {"any", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, VK_SUBTRACT},
        {"any", SDL_SCANCODE_F1, SDLK_F1, VK_F1},
        {"any", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
        {"any", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, VK_SHIFT},
        {"any", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, VK_SHIFT},
        {"any", SDL_SCANCODE_RCTRL, SDLK_RCTRL, VK_CONTROL},
        {"any", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0},
        {"any", SDL_SCANCODE_UNKNOWN, 0, 0},
    };
    for (const LayoutKey& row : rows) {
        EXPECT_EQ(virtualKeyFor(row.position, row.key), row.virtualKey)
            << row.layout << ": " << SDL_GetScancodeName(row.position) << " giving 0x" << std::hex << row.key;
    }
}

TEST(KeyTranslation, AltAndF10MakeSystemKeys) {
    struct Row {
        int virtualKey;
        bool pressed;
        bool altHeld;
        UINT message;
    };
    const Row rows[] = {
        {'A', true, false, WM_KEYDOWN},      {'Z', false, false, WM_KEYUP},
        {VK_F4, true, true, WM_SYSKEYDOWN},  {'L', false, true, WM_SYSKEYUP},
        {VK_MENU, true, false, WM_SYSKEYDOWN}, {VK_F10, true, false, WM_SYSKEYDOWN},
        {VK_F10, false, false, WM_SYSKEYUP},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(keyMessageFor(row.virtualKey, row.pressed, row.altHeld), row.message)
            << "key 0x" << std::hex << row.virtualKey << (row.pressed ? " down" : " up")
            << (row.altHeld ? " with Alt" : "");
    }
}

TEST(MessageBoxText, Windows1250BecomesUtf8) {
    EXPECT_EQ(windows1250ToUtf8("Nejde n\xE1jst PixelFormat."), "Nejde n\xC3\xA1jst PixelFormat.");
    EXPECT_EQ(windows1250ToUtf8("Chyba na\xE8\xEDtania obr\xE1zka."),
              "Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka.");
    EXPECT_EQ(windows1250ToUtf8("plain"), "plain");
    EXPECT_EQ(windows1250ToUtf8("a\x98z"), "a?z");  // undefined in Windows-1250
}

TEST(CursorSemantics, ShowCursorCountsLikeWindows) {
    // Shown while the counter is 0 or more; each call moves it by one.
    int count = ShowCursor(TRUE);
    while (count > 0) {
        count = ShowCursor(FALSE);
    }
    EXPECT_TRUE(platform_seam::cursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(platform_seam::cursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(platform_seam::cursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(platform_seam::cursorVisible());
}

}  // namespace
