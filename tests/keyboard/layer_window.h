// A window of the layer as openRenderWindow leaves it, for tests that send it
// real keys: created, with an OpenGL pixel format (the X window exists only
// then), shown and given the focus.
#pragma once

#include "platform/win32.h"

// Null when a step fails.
HWND openShownWindow(const char* className, const char* title);
