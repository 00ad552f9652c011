// Window classes, windows, device contexts, pixel formats, WebGL contexts and
// the display mode, on the page's canvas.
#include "platform/program_end.h"
#include "platform/unseen_windows.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

struct HICON__ {
    int resourceId;
};

namespace {

// Larger canvases than this are refused, like a size the system cannot create.
constexpr int maximumWindowSide = 16384;
constexpr int programIconId = 103;
HICON__ programIcon{programIconId};

bool ownsContext(HGLRC context) { return context && context->context > 0; }

void reportWebGlFailure(const char* step, EMSCRIPTEN_RESULT result) {
    std::fprintf(stderr, "layerfold: %s failed (%d)\n", step, static_cast<int>(result));
}

}  // namespace

WORD WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) {
        return 0;
    }
    auto& classes = webLayer().classes;
    if (classes.count(windowClass->lpszClassName)) {
        return 0;
    }
    classes[windowClass->lpszClassName] = windowClass->lpfnWndProc;
    return static_cast<WORD>(classes.size());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    return className && webLayer().classes.erase(className) ? TRUE : FALSE;
}

// The canvas is sized by its drawing area, so the outer rectangle is the client one.
BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) { return rect ? TRUE : FALSE; }

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int, int, int width, int height,
                            HWND, HMENU, HINSTANCE, void*) {
    WebLayer& layer = webLayer();
    auto windowClass = className ? layer.classes.find(className) : layer.classes.end();
    if (windowClass == layer.classes.end() || width <= 0 || height <= 0 || width > maximumWindowSide ||
        height > maximumWindowSide) {
        return nullptr;
    }
    const EMSCRIPTEN_RESULT sized = emscripten_set_canvas_element_size(canvasSelector, width, height);
    if (sized != EMSCRIPTEN_RESULT_SUCCESS) {
        reportWebGlFailure("sizing the canvas", sized);
        return nullptr;
    }
    if (title) {
        emscripten_set_window_title(title);
    }
    HWND window = new HWND__;
    window->procedure = windowClass->second;
    window->style = style;
    window->deviceContext.window = window;
    layer.windows.push_back(window);
    listenToPageEvents();
    return window;
}

BOOL WINAPI DestroyWindow(HWND window) {
    WebLayer& layer = webLayer();
    if (!ownsWindow(window)) {
        return FALSE;
    }
    if (layer.focusWindow == window) {
        layer.focusWindow = nullptr;
    }
    // A drop the window will not take is freed with its files.
    for (const MSG& message : layer.posted) {
        if (message.hwnd == window && message.message == WM_DROPFILES) {
            DragFinish(reinterpret_cast<HDROP>(message.wParam));
        }
    }
    layer.posted.erase(std::remove_if(layer.posted.begin(), layer.posted.end(),
                                      [window](const MSG& message) { return message.hwnd == window; }),
                       layer.posted.end());
    layer.windows.erase(std::find(layer.windows.begin(), layer.windows.end(), window));
    delete window;
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int) {
    if (!ownsWindow(window)) {
        return FALSE;
    }
    const BOOL wasVisible = window->shown ? TRUE : FALSE;
    window->shown = true;
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND window) { return ownsWindow(window) ? TRUE : FALSE; }

HWND WINAPI SetFocus(HWND window) {
    WebLayer& layer = webLayer();
    HWND previous = layer.focusWindow;
    if (!ownsWindow(window)) {
        return nullptr;
    }
    layer.focusWindow = window;
    return previous;
}

HWND WINAPI GetFocus() { return webLayer().focusWindow; }

BOOL WINAPI GetClientRect(HWND window, RECT* rect) {
    int width = 0;
    int height = 0;
    if (!ownsWindow(window) || !rect ||
        emscripten_get_canvas_element_size(canvasSelector, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        return FALSE;
    }
    *rect = {0, 0, width, height};
    return TRUE;
}

// The pointer's position is kept over the canvas already.
BOOL WINAPI ScreenToClient(HWND window, POINT* point) { return ownsWindow(window) && point ? TRUE : FALSE; }

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    return id == programIconId ? &programIcon : nullptr;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR) {
    // Any distinct non-empty handle serves: the layer never looks inside it.
    static char programModule;
    return reinterpret_cast<HMODULE>(&programModule);
}

HDC WINAPI GetDC(HWND window) { return ownsWindow(window) ? &window->deviceContext : nullptr; }

int WINAPI ReleaseDC(HWND window, HDC deviceContext) {
    return ownsWindow(window) && deviceContext == &window->deviceContext ? 1 : 0;
}

int WINAPI ChoosePixelFormat(HDC deviceContext, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (!deviceContext || !descriptor) {
        return 0;
    }
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    return (descriptor->dwFlags & needed) == needed && descriptor->iPixelType == PFD_TYPE_RGBA ? 1 : 0;
}

BOOL WINAPI SetPixelFormat(HDC deviceContext, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (!deviceContext || !descriptor || format != 1 || deviceContext->pixelFormatSet) {
        return FALSE;
    }
    deviceContext->pixelFormat = *descriptor;
    deviceContext->pixelFormatSet = true;
    return TRUE;
}

// The browser shows the canvas when the frame's call returns.
BOOL WINAPI SwapBuffers(HDC deviceContext) { return deviceContext && ownsWindow(deviceContext->window) ? TRUE : FALSE; }

HGLRC WINAPI wglCreateContext(HDC deviceContext) {
    if (!deviceContext || !deviceContext->pixelFormatSet) {
        return nullptr;
    }
    const PIXELFORMATDESCRIPTOR& format = deviceContext->pixelFormat;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = format.cAlphaBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.depth = format.cDepthBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.stencil = format.cStencilBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Frames are read back (screenshots, the inspector's pixel) after drawing.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) {
        reportWebGlFailure("emscripten_webgl_create_context", static_cast<EMSCRIPTEN_RESULT>(context));
        if (!browserOffersWebGl()) {
            showPageStatus("This browser offers no WebGL, which Layerfold draws with: nothing can be shown here.");
        }
        return nullptr;
    }
    listenToContextLoss();
    return new HGLRC__{context, deviceContext->window};
}

BOOL WINAPI wglMakeCurrent(HDC deviceContext, HGLRC renderContext) {
    WebLayer& layer = webLayer();
    if (!renderContext) {
        emscripten_webgl_make_context_current(0);
        layer.currentContext = nullptr;
        return TRUE;
    }
    if (!deviceContext || !ownsContext(renderContext) || deviceContext->window != renderContext->window) {
        return FALSE;
    }
    const EMSCRIPTEN_RESULT made = emscripten_webgl_make_context_current(renderContext->context);
    if (made != EMSCRIPTEN_RESULT_SUCCESS) {
        reportWebGlFailure("emscripten_webgl_make_context_current", made);
        return FALSE;
    }
    layer.currentContext = renderContext;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC renderContext) {
    WebLayer& layer = webLayer();
    if (!ownsContext(renderContext)) {
        return FALSE;
    }
    if (layer.currentContext == renderContext) {
        emscripten_webgl_make_context_current(0);
        layer.currentContext = nullptr;
    }
    emscripten_webgl_destroy_context(renderContext->context);
    delete renderContext;
    return TRUE;
}

PROC WINAPI wglGetProcAddress(LPCSTR name) {
    if (!name || !webLayer().currentContext) {
        return nullptr;
    }
    return reinterpret_cast<PROC>(emscripten_webgl1_get_proc_address(name));
}

// A page cannot change the screen's mode: the canvas keeps the mode's size
// and, for a full-screen mode, fills the screen with its aspect kept, so
// every mode is granted. The browser takes full screen only in an event the
// user made, so the request waits for the next one (F1's own key-up) when
// it is not made in one.
namespace {

bool fullScreenWanted = false;

// A request still on its way when the program left full screen (F1 twice in
// quick succession) is granted after the exit: it is left again.
EM_BOOL onFullScreenChange(int, const EmscriptenFullscreenChangeEvent* change, void*) {
    if (change->isFullscreen && !fullScreenWanted) {
        emscripten_exit_fullscreen();
    }
    return EM_FALSE;
}

void wantFullScreen(bool wanted) {
    static bool listening = false;
    if (!listening) {
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                                 onFullScreenChange);
        listening = true;
    }
    fullScreenWanted = wanted;
}

}  // namespace

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    if (!mode) {
        if (flags != 0) {
            return DISP_CHANGE_BADFLAGS;
        }
        wantFullScreen(false);
        emscripten_exit_fullscreen();
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (flags != 0 && flags != CDS_FULLSCREEN) {
        return DISP_CHANGE_BADFLAGS;
    }
    const DWORD sizeFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if ((mode->dmFields & sizeFields) != sizeFields) {
        return DISP_CHANGE_BADMODE;
    }
    if (flags == CDS_FULLSCREEN) {
        wantFullScreen(true);
        EmscriptenFullscreenStrategy strategy{};
        strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
        strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
        strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
        emscripten_request_fullscreen_strategy(canvasSelector, EM_TRUE, &strategy);
    }
    return DISP_CHANGE_SUCCESSFUL;
}

// The page's canvas is there whether or not it is shown.
Result<void> prepareUnseenWindows() { return {}; }

// The page keeps the program's state after main returns: its frames go on.
void endProgram() {}
