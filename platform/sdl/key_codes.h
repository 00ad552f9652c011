// Translation of SDL key codes into Windows virtual-key codes and key messages.
#pragma once

#include "platform/test_seam.h"

#include <SDL.h>

// The virtual-key code of an SDL key code (layout-dependent, as Windows'
// codes are), or 0 for keys the program has no code for.
int virtualKeyFor(SDL_Keycode key);

// Chooses the key message: keys pressed while Alt is held, Alt itself and F10
// are system keys. False when the key has no virtual-key code.
bool translateKey(SDL_Keycode key, bool pressed, bool altHeld, platform_seam::TranslatedKey& out);
