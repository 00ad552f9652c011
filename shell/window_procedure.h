// The window procedure of the "OpenGL" window class and the state it keeps.
#pragma once

#include "platform/win32.h"
#include "scene/key_presses.h"

#include <cstdint>

// 1 while the key of that virtual-key code is held, 0 otherwise. Code that
// acts once per press clears its key after acting.
extern std::uint8_t keys[256];

// The key-downs the one-shot actions have not taken yet.
extern KeyPresses keyPresses;

// False while the window is minimised; frames are drawn only while true.
extern bool active;

LRESULT CALLBACK handleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
