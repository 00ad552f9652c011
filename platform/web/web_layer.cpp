// The layer's state and the message queue.
#include "platform/web/web_layer.h"

#include "platform/message_queue.h"

#include <algorithm>

const char* const canvasSelector = "#canvas";

WebLayer& webLayer() {
    static WebLayer layer;
    return layer;
}

bool ownsWindow(HWND window) {
    const auto& windows = webLayer().windows;
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    webLayer().posted.push_back({window, message, wParam, lParam, timeGetTime(), webLayer().pointer});
}

BOOL WINAPI PeekMessageA(MSG* message, HWND, UINT, UINT, UINT removeFlags) {
    // The page's events arrive between frames, already queued by their callbacks.
    return takeFirstMessage(webLayer().posted, message, removeFlags);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (!message || !ownsWindow(message->hwnd) || !message->hwnd->procedure) {
        return 0;
    }
    if (message->message == WM_DROPFILES) {
        return dispatchDroppedFiles(*message);
    }
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !ownsWindow(window)) {
        return FALSE;
    }
    post(window, message, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) { post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (!ownsWindow(window) || !window->procedure) {
        return 0;
    }
    // A page cannot be minimised or closed from inside; the close command
    // still ends the program as the window's close button would.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        return window->procedure(window, WM_CLOSE, 0, 0);
    }
    return 0;
}
