/*
 * Gives the display settings and the window handles their start values as global variables.
 */
#include "shell/settings.h"

bool fullscreen = true;
std::int32_t screenWidth = 800;
std::int32_t screenHeight = 600;
std::int32_t colorBits = 16;
std::int32_t englishText = 1;

HINSTANCE instanceHandle = nullptr;
HWND windowHandle = nullptr;
HDC deviceContext = nullptr;
HGLRC renderContext = nullptr;
