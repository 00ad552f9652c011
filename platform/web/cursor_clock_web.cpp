// The pointer and the clocks in the browser.
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace {

// emscripten_get_now counts milliseconds with fractions; the performance
// counter counts microseconds.
constexpr LONGLONG countsPerSecond = 1000000;

}  // namespace

int WINAPI ShowCursor(BOOL show) {
    WebLayer& layer = webLayer();
    layer.cursorCount += show ? 1 : -1;
    const bool shown = layer.cursorCount >= 0;
    EM_ASM({ document.querySelector(UTF8ToString($0)).style.cursor = $1 ? 'auto' : 'none'; }, canvasSelector,
           shown);
    return layer.cursorCount;
}

// The pointer over the canvas: the layer's windows all stand at the page's
// origin, so the client position is the screen one.
BOOL WINAPI GetCursorPos(POINT* point) {
    if (!point) {
        return FALSE;
    }
    *point = webLayer().pointer;
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    frequency->QuadPart = countsPerSecond;
    return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    count->QuadPart = static_cast<LONGLONG>(std::floor(emscripten_get_now() * (countsPerSecond / 1000)));
    return TRUE;
}

DWORD WINAPI timeGetTime() { return static_cast<DWORD>(static_cast<LONGLONG>(emscripten_get_now())); }
