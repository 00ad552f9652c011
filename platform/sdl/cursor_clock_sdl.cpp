// The system cursor and the clocks on SDL.
#include "platform/sdl/sdl_layer.h"

// The cursor shows while the running count is at least 0, so calls must balance: from 0, two hides
// give -2 and it takes two shows to bring it back. Before video starts only the count changes.
int WINAPI ShowCursor(BOOL show) {
    logCall(show ? "ShowCursor(TRUE)" : "ShowCursor(FALSE)");
    SdlLayer& layer = sdlLayer();
    layer.cursorCount += show ? 1 : -1;
    if (layer.videoStarted) {
        SDL_ShowCursor(layer.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
    return layer.cursorCount;
}

BOOL WINAPI GetCursorPos(POINT* point) {
    logCall("GetCursorPos");
    if (!point) {
        return FALSE;
    }
    // A placed position wins over SDL's and is answered even before video has started.
    if (sdlLayer().cursorPlaced) {
        *point = sdlLayer().placedCursor;
        return TRUE;
    }
    *point = {0, 0};
    if (!sdlLayer().videoStarted) {
        return TRUE;
    }
    int x = 0;
    int y = 0;
    // Over a full-screen window SDL's global position stops following the
    // pointer (it stays where the mode change left it); the position in the
    // window does not.
    if (SDL_Window* window = SDL_GetMouseFocus()) {
        // The position in the window plus the window's own position gives screen coordinates: (10,
        // 20) in a window at (100, 50) becomes (110, 70).
        int windowX = 0;
        int windowY = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowPosition(window, &windowX, &windowY);
        x += windowX;
        y += windowY;
    } else {
        SDL_GetGlobalMouseState(&x, &y);
    }
    *point = {x, y};
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    const platform_seam::ManualClock* clock = sdlLayer().clock;
    if (clock) {
        // A manual clock without a counter reports frequency 0 and FALSE, so a caller must check
        // before dividing by it.
        frequency->QuadPart = clock->hasPerformanceCounter ? clock->frequency : 0;
        return clock->hasPerformanceCounter ? TRUE : FALSE;
    }
    frequency->QuadPart = static_cast<LONGLONG>(SDL_GetPerformanceFrequency());
    return frequency->QuadPart != 0 ? TRUE : FALSE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    const platform_seam::ManualClock* clock = sdlLayer().clock;
    count->QuadPart = clock ? clock->counter : static_cast<LONGLONG>(SDL_GetPerformanceCounter());
    return TRUE;
}

// The 32-bit millisecond count wraps after about 49 days, so compare times by unsigned
// subtraction.
DWORD WINAPI timeGetTime() {
    const platform_seam::ManualClock* clock = sdlLayer().clock;
    return clock ? clock->milliseconds : SDL_GetTicks();
}
