// The message queue: messages posted by the program first, then SDL events
// translated into window messages for the window procedure.
#include "platform/sdl/key_codes.h"
#include "platform/sdl/sdl_layer.h"

namespace {

constexpr LPARAM altContextBit = LPARAM{1} << 29;
constexpr LPARAM previousStateBit = LPARAM{1} << 30;
constexpr LPARAM transitionBit = LPARAM{1} << 31;

LPARAM sizeParameter(int width, int height) {
    return static_cast<LPARAM>((static_cast<DWORD>(height & 0xFFFF) << 16) |
                               static_cast<DWORD>(width & 0xFFFF));
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    sdlLayer().posted.push_back({window, message, wParam, lParam, SDL_GetTicks(), {0, 0}});
}

void postClientSize(HWND window, WPARAM kind) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window->sdlWindow, &width, &height);
    post(window, WM_SIZE, kind, sizeParameter(width, height));
}

WPARAM activationParameter(HWND window, WPARAM state) {
    const bool minimised = (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
    return state | (minimised ? WPARAM{1} << 16 : 0);
}

void translateKeyEvent(const SDL_KeyboardEvent& key) {
    HWND window = windowForSdlId(key.windowID);
    platform_seam::TranslatedKey translated{};
    const bool pressed = key.type == SDL_KEYDOWN;
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    if (!window || !translateKey(key.keysym.sym, pressed, altHeld, translated)) {
        return;
    }
    LPARAM lParam = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xFF) << 16);
    if (altHeld) {
        lParam |= altContextBit;
    }
    if (!pressed) {
        lParam |= previousStateBit | transitionBit;
    } else if (key.repeat) {
        lParam |= previousStateBit;
    }
    post(window, translated.message, translated.virtualKey, lParam);
}

void translateWindowEvent(const SDL_WindowEvent& event) {
    HWND window = windowForSdlId(event.windowID);
    if (!window) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        postClientSize(window, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        post(window, WM_ACTIVATE, WA_INACTIVE | (WPARAM{1} << 16), 0);
        post(window, WM_SIZE, SIZE_MINIMIZED, sizeParameter(0, 0));
        break;
    case SDL_WINDOWEVENT_RESTORED:
        post(window, WM_ACTIVATE, WA_ACTIVE, 0);
        postClientSize(window, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        post(window, WM_ACTIVATE, activationParameter(window, WA_ACTIVE), 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        post(window, WM_ACTIVATE, activationParameter(window, WA_INACTIVE), 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        post(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void translateEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKeyEvent(event.key);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window);
        break;
    default:
        break;
    }
}

HWND ownedWindow(HWND window) {
    for (HWND candidate : sdlLayer().windows) {
        if (candidate == window) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace

BOOL WINAPI PeekMessageA(MSG* message, HWND, UINT, UINT, UINT removeFlags) {
    SdlLayer& layer = sdlLayer();
    if (layer.posted.empty() && layer.videoStarted) {
        SDL_Event event;
        while (layer.posted.empty() && SDL_PollEvent(&event)) {
            translateEvent(event);
        }
    }
    if (layer.posted.empty() || !message) {
        return FALSE;
    }
    *message = layer.posted.front();
    if (removeFlags & PM_REMOVE) {
        layer.posted.pop_front();
    }
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* message) {
    // No character messages are made: the only receiver, the default
    // procedure, would ignore them.
    return message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (!message) {
        return 0;
    }
    HWND window = ownedWindow(message->hwnd);
    if (!window || !window->procedure) {
        return 0;
    }
    return window->procedure(window, message->message, message->wParam, message->lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !ownedWindow(window)) {
        return FALSE;
    }
    post(window, message, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    logCall("DefWindowProcA");
    window = ownedWindow(window);
    if (!window || !window->procedure) {
        return 0;
    }
    if (message == WM_SYSKEYDOWN && wParam == static_cast<WPARAM>(VK_F4) && (lParam & altContextBit)) {
        return window->procedure(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (message == WM_SYSCOMMAND) {
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            return window->procedure(window, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
            if (window->sdlWindow) {
                SDL_MinimizeWindow(window->sdlWindow);
            }
            return 0;
        default:
            return 0;
        }
    }
    return 0;
}
