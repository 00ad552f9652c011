// Translation of SDL key events into Windows virtual-key codes.
#pragma once

#include "platform/win32.h"

#include <SDL.h>

// The virtual-key code Windows gives a key, or 0 for keys the program has no
// code for. `position` is where the key sits (SDL's scancode), `key` what the
// layout puts there (SDL's key code).
int virtualKeyFor(SDL_Scancode position, SDL_Keycode key);
