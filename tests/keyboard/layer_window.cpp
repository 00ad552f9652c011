/*
 * Creates a window, gives it a double-buffered OpenGL pixel format and only then shows it and asks
 * for the focus. Those last requests are not checked, so a caller that needs the focus must wait
 * for it.
 */
#include "keyboard/layer_window.h"

HWND openShownWindow(const char* className, const char* title) {
    HWND window =
        CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
    if (!window) {
        return nullptr;
    }
    HDC deviceContext = GetDC(window);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    if (!SetPixelFormat(deviceContext, ChoosePixelFormat(deviceContext, &format), &format)) {
        // The caller gets only null and could not destroy the window itself.
        DestroyWindow(window);
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    return window;
}
