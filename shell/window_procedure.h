// The window procedure of the "OpenGL" window class: it keeps the shell's
// key table and active flag, and hands sizes and dropped pictures to the scene.
#pragma once

#include "platform/win32.h"

LRESULT CALLBACK handleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
