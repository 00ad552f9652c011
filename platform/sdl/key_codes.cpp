#include "platform/sdl/key_codes.h"

int virtualKeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + (key - SDLK_F1);
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    }
    switch (key) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    default: return 0;
    }
}

bool translateKey(SDL_Keycode key, bool pressed, bool altHeld, platform_seam::TranslatedKey& out) {
    const int virtualKey = virtualKeyFor(key);
    if (virtualKey == 0) {
        return false;
    }
    const bool systemKey = altHeld || virtualKey == VK_MENU || virtualKey == VK_F10;
    if (systemKey) {
        out.message = pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    } else {
        out.message = pressed ? WM_KEYDOWN : WM_KEYUP;
    }
    out.virtualKey = static_cast<WPARAM>(virtualKey);
    return true;
}

namespace platform_seam {

bool translateKeyForTest(int sdlKeycode, bool pressed, bool altHeld, TranslatedKey& out) {
    return translateKey(static_cast<SDL_Keycode>(sdlKeycode), pressed, altHeld, out);
}

}  // namespace platform_seam
