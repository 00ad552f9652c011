// The browser layer alone, without the scene: a window, its WebGL context and
// the frames, each cleared in the colour of the last key pressed (R, G, B;
// grey before any). tests/web/layer_smoke_test.sh presses keys on its page
// and reads the canvas back.
#include "platform/frame_loop.h"
#include "platform/opengl.h"
#include "platform/win32.h"

namespace {

HDC deviceContext = nullptr;
WPARAM lastKey = 0;

LRESULT CALLBACK handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        lastKey = wParam;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool drawFrame(int&) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    const float grey = lastKey == 0 ? 0.5f : 0.0f;
    glClearColor(lastKey == 'R' ? 1.0f : grey, lastKey == 'G' ? 1.0f : grey, lastKey == 'B' ? 1.0f : grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(deviceContext);
    return true;
}

}  // namespace

int main() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.lpfnWndProc = handleMessage;
    windowClass.lpszClassName = "smoke";
    if (!RegisterClassExA(&windowClass)) {
        return 1;
    }
    HWND window = CreateWindowExA(0, "smoke", "layer smoke", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                                  nullptr, nullptr);
    deviceContext = window ? GetDC(window) : nullptr;
    PIXELFORMATDESCRIPTOR request{};
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 24;
    const int format = deviceContext ? ChoosePixelFormat(deviceContext, &request) : 0;
    if (!format || !SetPixelFormat(deviceContext, format, &request)) {
        return 1;
    }
    HGLRC context = wglCreateContext(deviceContext);
    if (!context || !wglMakeCurrent(deviceContext, context)) {
        return 1;
    }
    return runEachFrame(drawFrame);
}
