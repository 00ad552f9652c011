#include "platform/sdl/key_codes.h"

namespace {

bool isLetterPosition(SDL_Scancode position) { return position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z; }

}  // namespace

int virtualKeyFor(SDL_Scancode position, SDL_Keycode key) {
    // Windows names the number row by its position on every layout: on Slovak,
    // Czech or French keyboards that row types other characters unshifted.
    if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_9) {
        return '1' + (position - SDL_SCANCODE_1);
    }
    if (position == SDL_SCANCODE_0) {
        return '0';
    }
    // Letters follow the layout (the key labelled Z gives 'Z').
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    // A layout of another script (Cyrillic, Greek …) has no Latin letter
    // there; Windows then names the letter keys by their position.
    if (isLetterPosition(position) && key > 0x7F && !(key & SDLK_SCANCODE_MASK)) {
        return 'A' + (position - SDL_SCANCODE_A);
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
