// Window classes, windows, device contexts, pixel formats, OpenGL contexts
// and the full-screen display mode, on SDL2.
#include "platform/sdl/icon_sdl.h"
#include "platform/sdl/sdl_layer.h"

#include <algorithm>

namespace {

// Larger windows than this are refused, like a size the system cannot create.
constexpr int maximumWindowSide = 16384;

// Compares only the pointer and never looks behind it, so the handle of a destroyed window can be
// asked about without reading freed memory. Callers check this before they touch any field.
bool ownsWindow(HWND window) {
    const auto& windows = sdlLayer().windows;
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool ownsContext(HGLRC context) { return context && context->context; }

// Splits a total colour depth into the least bits wanted per channel: 32 and 24 give 8, 16 and 15
// give 5, 8 gives 8 / 3 = 2. A depth of 0 still asks for 1. A 16-bit request for 5 also accepts a
// format with 6 green bits, because SDL treats these sizes as minimums.
int bitsPerChannel(int colourBits) {
    if (colourBits >= 24) {
        return 8;
    }
    if (colourBits >= 15) {
        return 5;
    }
    return std::max(1, colourBits / 3);
}

void setContextAttributes(const PIXELFORMATDESCRIPTOR& descriptor) {
    // SDL's attributes are global and outlast a window, so what an earlier window asked for is
    // cleared first.
    SDL_GL_ResetAttributes();
    const int channel = bitsPerChannel(descriptor.cColorBits);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, descriptor.cAlphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, descriptor.cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, descriptor.cStencilBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, descriptor.cAccumRedBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, descriptor.cAccumGreenBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, descriptor.cAccumBlueBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, descriptor.cAccumAlphaBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (descriptor.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
    // Fixed-function drawing needs a compatibility context, not a core one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// Asks about the context that is current at the moment of the call, so wglCreateContext has to
// call it before it puts the previous context back.
platform_seam::ContextFormat readCurrentFormat() {
    platform_seam::ContextFormat format;
    int doubleBuffered = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &format.red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &format.green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &format.blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &format.alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &format.depth);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    format.doubleBuffered = doubleBuffered != 0;
    return format;
}

// Looks for the wanted size among the modes of display 0. SDL's count is negative on failure; the
// loop then does not run and the answer is false. The depth counts only when dmFields names it:
// 640x480 at 16 bits is met by a 640x480 mode of 24 bits.
bool displayHasMode(const DEVMODEA& mode) {
    const int display = 0;
    const int modeCount = SDL_GetNumDisplayModes(display);
    for (int index = 0; index < modeCount; ++index) {
        SDL_DisplayMode candidate;
        if (SDL_GetDisplayMode(display, index, &candidate) != 0) {
            continue;
        }
        const bool sizeMatches = static_cast<DWORD>(candidate.w) == mode.dmPelsWidth &&
                                 static_cast<DWORD>(candidate.h) == mode.dmPelsHeight;
        // An X server cannot change its depth, so a deeper mode serves too.
        const bool depthServes = !(mode.dmFields & DM_BITSPERPEL) ||
                                 SDL_BITSPERPIXEL(candidate.format) >= mode.dmBitsPerPel;
        if (sizeMatches && depthServes) {
            return true;
        }
    }
    return false;
}

}  // namespace

WORD WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
    logCall("RegisterClassExA");
    // The planned failure is asked for last, so a call already refused for its arguments does not
    // use one up. The other calls that test their arguments in the same condition follow this
    // order too.
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc ||
        plannedFailure("RegisterClassExA")) {
        return 0;
    }
    auto& classes = sdlLayer().classes;
    if (classes.count(windowClass->lpszClassName)) {
        return 0;
    }
    classes[windowClass->lpszClassName] = {windowClass->lpfnWndProc, windowClass->hInstance,
                                           isProgramIcon(windowClass->hIconSm)};
    // The number of classes now registered, so 1 for the first and never 0 for a handful of them.
    // Within the layer only success matters: CreateWindowExA finds a class by its name, not by
    // this number.
    return static_cast<WORD>(classes.size());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    logCall("UnregisterClassA");
    if (!className || plannedFailure("UnregisterClassA")) {
        return FALSE;
    }
    return sdlLayer().classes.erase(className) ? TRUE : FALSE;
}

BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    // SDL sizes windows by their client area, so the outer rectangle is the client one.
    return rect ? TRUE : FALSE;
}

// Makes only the layer's own record; its sdlWindow stays null until SetPixelFormat creates the SDL
// window from the title, style, position and size kept here. The cheap checks come before
// ensureVideo, so a call with a bad class or size does not start SDL.
HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                            int width, int height, HWND, HMENU, HINSTANCE, void*) {
    logCall("CreateWindowExA");
    SdlLayer& layer = sdlLayer();
    auto windowClass = className ? layer.classes.find(className) : layer.classes.end();
    if (windowClass == layer.classes.end() || width <= 0 || height <= 0 ||
        width > maximumWindowSide || height > maximumWindowSide || !ensureVideo() ||
        plannedFailure("CreateWindowExA")) {
        return nullptr;
    }
    HWND window = new HWND__;
    // Procedure and icon flag are copied out of the class entry, so the window does not depend on
    // the class staying registered.
    window->procedure = windowClass->second.procedure;
    window->hasSmallIcon = windowClass->second.hasSmallIcon;
    window->title = title ? title : "";
    window->style = style;
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    layer.windows.push_back(window);
    deliverReleasesWithoutWindow(window);
    return window;
}

// Ends the record, its SDL window and its device context together; handles from GetDC are dead
// afterwards. The order matters: drops are forgotten while the window still exists, and queued
// messages are sorted out before the record is deleted.
BOOL WINAPI DestroyWindow(HWND window) {
    logCall("DestroyWindow");
    SdlLayer& layer = sdlLayer();
    if (!ownsWindow(window) || plannedFailure("DestroyWindow")) {
        return FALSE;
    }
    forgetDropTarget(window);
    if (window->sdlWindow) {
        // Focus, id and modifiers must be read before SDL_DestroyWindow: the window's id is gone
        // afterwards, and SDL resets its keyboard state when the focused window goes.
        const bool hadKeyboard = SDL_GetKeyboardFocus() == window->sdlWindow;
        const Uint32 windowId = SDL_GetWindowID(window->sdlWindow);
        const SDL_Keymod modifiers = SDL_GetModState();
        SDL_DestroyWindow(window->sdlWindow);
        if (hadKeyboard) {
            keepKeysHeldAcrossWindows(windowId, modifiers);
        }
    }
    if (layer.focusWindow == window) {
        layer.focusWindow = nullptr;
    }
    // Messages still queued for the window have nobody to go to, but for
    // key-ups: the program still counts those keys as held.
    for (auto message = layer.posted.begin(); message != layer.posted.end();) {
        if (message->hwnd != window) {
            ++message;
            continue;
        }
        if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) {
            layer.releasesWithoutWindow.push_back(*message);
        }
        // erase returns the message after the removed one, so the loop steps forward only for
        // messages it keeps.
        message = layer.posted.erase(message);
    }
    delete window->deviceContext;
    layer.windows.erase(std::find(layer.windows.begin(), layer.windows.end(), window));
    delete window;
    return TRUE;
}

// Answers whether the window was shown before the call, not whether the call worked. Before
// SetPixelFormat there is no SDL window, so only the flag is noted; a call after it brings the
// window to the screen.
BOOL WINAPI ShowWindow(HWND window, int) {
    logCall("ShowWindow");
    if (!ownsWindow(window)) {
        return FALSE;
    }
    const BOOL wasVisible = window->shown ? TRUE : FALSE;
    window->shown = true;
    if (window->sdlWindow) {
        SDL_ShowWindow(window->sdlWindow);
        // The display mode really changes here: ChangeDisplaySettingsA only sets displayChanged,
        // and SDL switches the mode when the window goes full screen. A popup without that flag
        // stays a plain borderless window. A refused switch is reported, and the window remains
        // shown.
        if ((window->style & WS_POPUP) && sdlLayer().displayChanged) {
            if (SDL_SetWindowFullscreen(window->sdlWindow, SDL_WINDOW_FULLSCREEN) != 0) {
                reportSdlFailure("SDL_SetWindowFullscreen");
            }
        }
    }
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    logCall("SetForegroundWindow");
    if (!ownsWindow(window)) {
        return FALSE;
    }
    if (window->sdlWindow) {
        SDL_RaiseWindow(window->sdlWindow);
    }
    return TRUE;
}

HWND WINAPI SetFocus(HWND window) {
    logCall("SetFocus");
    SdlLayer& layer = sdlLayer();
    HWND previous = layer.focusWindow;
    // Null here can mean a refused handle or simply that no window had the focus before.
    if (!ownsWindow(window)) {
        return nullptr;
    }
    // X11 raises an error when the focus is given to a window that is not viewable, so SDL is
    // asked only once the window is shown. The layer's own focusWindow is set either way.
    if (window->sdlWindow && window->shown) {
        SDL_SetWindowInputFocus(window->sdlWindow);
    }
    layer.focusWindow = window;
    return previous;
}

HWND WINAPI GetFocus() { return sdlLayer().focusWindow; }

BOOL WINAPI GetClientRect(HWND window, RECT* rect) {
    if (!ownsWindow(window) || !rect) {
        return FALSE;
    }
    // The size from creation serves until there is an SDL window. After that SDL is asked each
    // time, since the record's width and height are not updated here when the user resizes, and
    // the drawable size is in pixels.
    int width = window->width;
    int height = window->height;
    if (window->sdlWindow) {
        SDL_GL_GetDrawableSize(window->sdlWindow, &width, &height);
    }
    *rect = {0, 0, width, height};
    return TRUE;
}

// A window's client area starts at its position: SDL places client areas.
BOOL WINAPI ScreenToClient(HWND window, POINT* point) {
    if (!ownsWindow(window) || !point) {
        return FALSE;
    }
    // With the window at (100, 50), the screen point (130, 70) becomes (30, 20); points left of or
    // above the client area come out negative.
    int x = window->x;
    int y = window->y;
    if (window->sdlWindow) {
        SDL_GetWindowPosition(window->sdlWindow, &x, &y);
    }
    point->x -= x;
    point->y -= y;
    return TRUE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR) {
    // Any distinct non-empty handle serves: the layer never looks inside it.
    static char programModule;
    return reinterpret_cast<HMODULE>(&programModule);
}

// Each window has one device context, made on the first call and handed out again on later ones.
// It carries pixelFormatSet, so a format set through one GetDC still holds after the next.
HDC WINAPI GetDC(HWND window) {
    logCall("GetDC");
    if (!ownsWindow(window) || plannedFailure("GetDC")) {
        return nullptr;
    }
    if (!window->deviceContext) {
        window->deviceContext = new HDC__;
        window->deviceContext->window = window;
    }
    return window->deviceContext;
}

// Only checks that the pair belongs together. The device context is kept until DestroyWindow,
// because the pixel format state in it has to survive a release.
int WINAPI ReleaseDC(HWND window, HDC deviceContext) {
    logCall("ReleaseDC");
    if (!ownsWindow(window) || !deviceContext || window->deviceContext != deviceContext ||
        plannedFailure("ReleaseDC")) {
        return 0;
    }
    return 1;
}

int WINAPI ChoosePixelFormat(HDC deviceContext, const PIXELFORMATDESCRIPTOR* descriptor) {
    logCall("ChoosePixelFormat");
    if (!deviceContext || !descriptor || plannedFailure("ChoosePixelFormat")) {
        return 0;
    }
    // Noted before the flags are checked, so the test seam also sees a descriptor that is then
    // refused.
    sdlLayer().lastPixelFormatRequest = *descriptor;
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((descriptor->dwFlags & needed) != needed || descriptor->iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    // The layer offers a single format, number 1, and SetPixelFormat accepts no other. The
    // descriptor's bit sizes take effect only there.
    return 1;
}

// Creates the SDL window, which can happen once per device context: a second success would
// overwrite sdlWindow and lose the first. After a failure pixelFormatSet is still false, so the
// caller may try again.
BOOL WINAPI SetPixelFormat(HDC deviceContext, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    logCall("SetPixelFormat");
    if (!deviceContext || !descriptor || format != 1 || deviceContext->pixelFormatSet ||
        plannedFailure("SetPixelFormat")) {
        return FALSE;
    }
    HWND window = deviceContext->window;
    // SDL reads the attributes while it creates the window, so they must be set before
    // SDL_CreateWindow.
    setContextAttributes(*descriptor);
    const bool popup = (window->style & WS_POPUP) != 0;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                         (popup ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE);
    window->sdlWindow = SDL_CreateWindow(window->title.c_str(), window->x, window->y,
                                         window->width, window->height, flags);
    if (!window->sdlWindow) {
        reportSdlFailure("SDL_CreateWindow");
        return FALSE;
    }
    if (window->hasSmallIcon) {
        setProgramIcon(window->sdlWindow);
    }
    deviceContext->pixelFormatSet = true;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC deviceContext) {
    logCall("SwapBuffers");
    if (!deviceContext || !deviceContext->window->sdlWindow) {
        return FALSE;
    }
    SDL_GL_SwapWindow(deviceContext->window->sdlWindow);
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC deviceContext) {
    logCall("wglCreateContext");
    if (!deviceContext || !deviceContext->pixelFormatSet || plannedFailure("wglCreateContext")) {
        return nullptr;
    }
    SdlLayer& layer = sdlLayer();
    SDL_GLContext context = SDL_GL_CreateContext(deviceContext->window->sdlWindow);
    if (!context) {
        reportSdlFailure("SDL_GL_CreateContext");
        return nullptr;
    }
    layer.lastContextFormat = readCurrentFormat();
    // SDL makes a new context current; wglCreateContext leaves the current one alone.
    if (layer.currentContext) {
        SDL_GL_MakeCurrent(layer.currentContext->window->sdlWindow, layer.currentContext->context);
    } else {
        SDL_GL_MakeCurrent(nullptr, nullptr);
    }
    return new HGLRC__{context, deviceContext->window};
}

BOOL WINAPI wglMakeCurrent(HDC deviceContext, HGLRC renderContext) {
    logCall("wglMakeCurrent");
    SdlLayer& layer = sdlLayer();
    if (plannedFailure("wglMakeCurrent")) {
        return FALSE;
    }
    if (!renderContext) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        layer.currentContext = nullptr;
        return TRUE;
    }
    // The device context must belong to the window the context was created for; Win32 would also
    // allow another window with the same pixel format.
    if (!deviceContext || !ownsContext(renderContext) || deviceContext->window != renderContext->window) {
        return FALSE;
    }
    if (SDL_GL_MakeCurrent(renderContext->window->sdlWindow, renderContext->context) != 0) {
        reportSdlFailure("SDL_GL_MakeCurrent");
        return FALSE;
    }
    // Recorded only after SDL agreed, so a failed switch leaves the layer's earlier current
    // context on record.
    layer.currentContext = renderContext;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC renderContext) {
    logCall("wglDeleteContext");
    SdlLayer& layer = sdlLayer();
    if (!ownsContext(renderContext)) {
        return FALSE;
    }
    if (plannedFailure("wglDeleteContext")) {
        return FALSE;
    }
    // A current context is released first, so currentContext does not go on pointing at the record
    // deleted below.
    if (layer.currentContext == renderContext) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        layer.currentContext = nullptr;
    }
    SDL_GL_DeleteContext(renderContext->context);
    delete renderContext;
    return TRUE;
}

PROC WINAPI wglGetProcAddress(LPCSTR name) {
    if (!name || plannedFailure("wglGetProcAddress") || !sdlLayer().currentContext) {
        return nullptr;
    }
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}

// Decides whether a mode can be had and remembers the answer in displayChanged; ShowWindow acts on
// it. A null mode with flags 0 means a return to the desktop's mode and clears the flag.
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    logCall("ChangeDisplaySettingsA");
    SdlLayer& layer = sdlLayer();
    if (!mode) {
        if (flags != 0) {
            return DISP_CHANGE_BADFLAGS;
        }
        layer.displayChanged = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    // A forced result comes before the checks of flags, fields and display, so it needs no screen.
    // A count of 2 serves two calls; a negative one is not counted down and lasts until cleared. A
    // forced success sets displayChanged as a real one would.
    if (layer.forcedDisplayCount != 0) {
        if (layer.forcedDisplayCount > 0) {
            --layer.forcedDisplayCount;
        }
        layer.displayChanged = layer.forcedDisplayResult == DISP_CHANGE_SUCCESSFUL;
        return layer.forcedDisplayResult;
    }
    if (flags != 0 && flags != CDS_FULLSCREEN) {
        return DISP_CHANGE_BADFLAGS;
    }
    const DWORD sizeFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    // The size is compared later, so both size fields must be marked as filled in; the depth may
    // be left out.
    if ((mode->dmFields & sizeFields) != sizeFields) {
        return DISP_CHANGE_BADMODE;
    }
    if (!ensureVideo()) {
        return DISP_CHANGE_FAILED;
    }
    if (!displayHasMode(*mode)) {
        return DISP_CHANGE_BADMODE;
    }
    layer.displayChanged = true;
    return DISP_CHANGE_SUCCESSFUL;
}
