// The settings and window handles that the shell shares with the scene.
#pragma once

#include "platform/win32.h"

#include <cstdint>

// Settings, with their built-in values until the start-up file changes them.
extern bool fullscreen;            // true
extern std::int32_t screenWidth;   // 800
extern std::int32_t screenHeight;  // 600
extern std::int32_t colorBits;     // 16
extern std::int32_t englishText;   // 1 = English, 0 = Slovak

// Window-layer handles, each empty while there is none.
extern HINSTANCE instanceHandle;
extern HWND windowHandle;
extern HDC deviceContext;
extern HGLRC renderContext;
