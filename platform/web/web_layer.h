// Shared state of the browser implementation of the Win32 subset, on
// Emscripten's HTML5 API. Internal to platform/web/; nothing outside the layer
// includes it.
#pragma once

#include "platform/win32.h"

#include <emscripten/html5.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

// The page's canvas: every window of the layer draws on it.
extern const char* const canvasSelector;

struct HDC__ {
    HWND window = nullptr;
    bool pixelFormatSet = false;
    PIXELFORMATDESCRIPTOR pixelFormat{};
};

// A window of the layer: the canvas, sized as the window asks. Its one
// device context lives as long as it does.
struct HWND__ {
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    bool shown = false;
    bool acceptsFiles = false;  // DragAcceptFiles
    HDC__ deviceContext;
};

struct HGLRC__ {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    HWND window = nullptr;
};

struct WebLayer {
    std::map<std::string, WNDPROC> classes;
    std::vector<HWND> windows;
    std::deque<MSG> posted;  // messages posted by the program or made from page events
    HWND focusWindow = nullptr;
    HGLRC currentContext = nullptr;
    int cursorCount = 0;  // Win32-style display counter: shown while >= 0
    POINT pointer{};      // over the canvas, in its pixels
};

WebLayer& webLayer();

bool ownsWindow(HWND window);

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the page's key, mouse and focus callbacks once; their events
// become messages for the newest window.
void listenToPageEvents();

// Hands a WM_DROPFILES to its window with the drop's folder as the working
// folder, where the drop's paths lead.
LRESULT dispatchDroppedFiles(const MSG& message);

// Registers the canvas's WebGL context-lost and -restored callbacks once.
void listenToContextLoss();

// A line under the canvas that says what keeps it from drawing; empty hides it.
void showPageStatus(const char* text);

// False when the browser gives no canvas a WebGL context (switched off, or
// too old).
bool browserOffersWebGl();
