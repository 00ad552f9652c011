// The message queue: messages posted by the program first, then SDL events
// translated into window messages for the window procedure.
#include "platform/key_messages.h"
#include "platform/message_queue.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/sdl_layer.h"

namespace {

// Packs the height into the high word and the width into the low word, each cut to 16 bits: 800 x
// 600 gives 0x02580320.
LPARAM sizeParameter(int width, int height) {
    return static_cast<LPARAM>((static_cast<DWORD>(height & 0xFFFF) << 16) |
                               static_cast<DWORD>(width & 0xFFFF));
}

// Appends to the queue that PeekMessageA reads, stamped with the time of posting rather than the
// time of dispatch. The window is not checked here.
void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    sdlLayer().posted.push_back({window, message, wParam, lParam, SDL_GetTicks(), {0, 0}});
}

void postClientSize(HWND window, WPARAM kind) {
    int width = 0;
    int height = 0;
    // The size is in drawable pixels, which on a high-density display can exceed the window's size
    // in screen units.
    SDL_GL_GetDrawableSize(window->sdlWindow, &width, &height);
    post(window, WM_SIZE, kind, sizeParameter(width, height));
}

// WM_ACTIVATE carries the activation state in the low word and a non-zero high word when the
// window is minimised.
WPARAM activationParameter(HWND window, WPARAM state) {
    const bool minimised = (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
    return state | (minimised ? WPARAM{1} << 16 : 0);
}

// The window a key message goes to: the one SDL names, or, for a key-up SDL
// made while no window had the keyboard (a message box between two windows),
// the layer's window.
HWND keyTarget(const SDL_KeyboardEvent& key) {
    if (HWND window = windowForSdlId(key.windowID)) {
        return window;
    }
    const auto& windows = sdlLayer().windows;
    // A non-zero id that matches no window gives null, so a late event of a destroyed window is
    // not redirected to another one.
    return key.windowID == 0 && !windows.empty() ? windows.back() : nullptr;
}

void translateKeyEvent(const SDL_KeyboardEvent& key) {
    SdlLayer& layer = sdlLayer();
    const SDL_Scancode position = key.keysym.scancode;
    // The scancode indexes heldKeys below, so values outside the table must stop here.
    if (position <= SDL_SCANCODE_UNKNOWN || position >= SDL_NUM_SCANCODES) {
        return;
    }
    const bool pressed = key.type == SDL_KEYDOWN;
    BYTE& held = layer.heldKeys[position];
    // A key keeps the code it went down with until it is released. If it was pressed as 'Z' and
    // the layout then changes, its repeats and its release still say 'Z', so the program never
    // sees a release that matches no press.
    const int virtualKey = held ? held : virtualKeyFor(position, key.keysym.sym);
    if (virtualKey == 0) {
        return;
    }
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    const MSG message{keyTarget(key), keyMessageFor(virtualKey, pressed, altHeld), static_cast<WPARAM>(virtualKey),
                      keyParameter(position, pressed, key.repeat != 0, altHeld), SDL_GetTicks(), {0, 0}};
    if (!message.hwnd) {
        // With no window at all a release has nowhere to go, as on Windows;
        // the next window's focus brings SDL's key state in line with the
        // keyboard's, and the key table learns of it then.
        if (!pressed && held && key.windowID == 0) {
            held = 0;
        }
        return;
    }
    // The table changes only once the message has a window to go to, so a press that reaches
    // nobody is not remembered as held.
    held = pressed ? static_cast<BYTE>(virtualKey) : 0;
    layer.posted.push_back(message);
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
        // The high word is set directly, since this event already says the window is minimised.
        // Activation is posted before the size, the same order as on restoring.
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
    // Dropped text is passed on too, because translateDropEvent frees the string that SDL attached
    // to the event.
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
        translateDropEvent(event.drop);
        break;
    default:
        break;
    }
}

// Compares handles without dereferencing the one given, so a handle of a destroyed window simply
// yields null.
HWND ownedWindow(HWND window) {
    for (HWND candidate : sdlLayer().windows) {
        if (candidate == window) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace

void deliverReleasesWithoutWindow(HWND window) {
    SdlLayer& layer = sdlLayer();
    // Each message is copied and given the new window, keeping the order of the releases. Clearing
    // the list afterwards keeps a later window from receiving them again.
    for (MSG message : layer.releasesWithoutWindow) {
        message.hwnd = window;
        layer.posted.push_back(message);
    }
    layer.releasesWithoutWindow.clear();
}

void keepKeysHeldAcrossWindows(Uint32 destroyedWindowId, SDL_Keymod modifiers) {
    // SDL's releases are queued for the destroyed window; they must not reach the next one.
    SDL_FilterEvents(
        [](void* windowId, SDL_Event* event) {
            const bool release = event->type == SDL_KEYUP && event->key.windowID == *static_cast<Uint32*>(windowId);
            return release ? 0 : 1;
        },
        &destroyedWindowId);
    // SDL 2 has no call to set a key's state; the array behind
    // SDL_GetKeyboardState is the state it checks key events against.
    Uint8* sdlKeyState = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    const auto& held = sdlLayer().heldKeys;
    // Positions in heldKeys are scancodes, the same index SDL's array uses. Without marking these
    // keys as pressed, SDL would take the real release for no change and drop it, leaving the key
    // held in the program.
    for (std::size_t position = 0; position < held.size(); ++position) {
        if (held[position]) {
            sdlKeyState[position] = SDL_PRESSED;
        }
    }
    SDL_SetModState(modifiers);
}

// The window and the message range are ignored: whatever is first in the queue is answered.
BOOL WINAPI PeekMessageA(MSG* message, HWND, UINT, UINT, UINT removeFlags) {
    SdlLayer& layer = sdlLayer();
    if (layer.posted.empty() && layer.videoStarted) {
        SDL_Event event;
        // SDL is polled only while the queue is empty. One event may post nothing, as an unhandled
        // type does, or two messages, as minimising does, so the loop runs until something is
        // posted or SDL has no more.
        while (layer.posted.empty() && SDL_PollEvent(&event)) {
            translateEvent(event);
        }
    }
    return takeFirstMessage(layer.posted, message, removeFlags);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (!message) {
        return 0;
    }
    // The window may have been destroyed since the message was posted, so it is looked up again
    // before its procedure is used. Messages without a window, such as WM_QUIT, end here with 0.
    HWND window = ownedWindow(message->hwnd);
    if (!window || !window->procedure) {
        return 0;
    }
    return window->procedure(window, message->message, message->wParam, message->lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and queues a message that belongs to no window; an unknown handle
    // is refused.
    if (window && !ownedWindow(window)) {
        return FALSE;
    }
    post(window, message, wParam, lParam);
    return TRUE;
}

// The quit message joins the end of the queue, behind those already posted.
void WINAPI PostQuitMessage(int exitCode) {
    post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    logCall("DefWindowProcA");
    window = ownedWindow(window);
    if (!window || !window->procedure) {
        return 0;
    }
    // Alt+F4 goes through the window procedure in steps: WM_SYSKEYDOWN becomes WM_SYSCOMMAND with
    // SC_CLOSE, which becomes WM_CLOSE when it is passed back here. The procedure can stop it at
    // either step. WM_CLOSE itself gets no default action here, so the window procedure has to
    // handle it.
    if (message == WM_SYSKEYDOWN && wParam == static_cast<WPARAM>(VK_F4) && (lParam & altContextBit)) {
        return window->procedure(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (message == WM_SYSCOMMAND) {
        // Windows uses the low four bits of a system command internally, so they are masked off:
        // 0xF063 still counts as SC_CLOSE, 0xF060.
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
