// The page's key, mouse and focus events, turned into window messages for
// the newest window. Keys are heard on the whole page, since a canvas only
// gets them while it has the focus.
#include "platform/key_messages.h"
#include "platform/web/key_codes_web.h"
#include "platform/web/web_layer.h"

#include <map>
#include <string>

namespace {

// The virtual-key code each key position (the DOM's code) was last reported
// down with, 0 once the program was told it is up.
std::map<std::string, BYTE> heldKeys;

HWND newestWindow() {
    const auto& windows = webLayer().windows;
    return windows.empty() ? nullptr : windows.back();
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    HWND window = newestWindow();
    const bool pressed = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    BYTE& held = heldKeys[event->code];
    // A key-up carries the code of its key-down, so a layout switched in
    // between leaves no key held.
    const int virtualKey = held ? held : virtualKeyFor(event->code, event->key);
    if (virtualKey == 0 || !window) {
        return EM_FALSE;
    }
    held = pressed ? static_cast<BYTE>(virtualKey) : 0;
    const bool altHeld = event->altKey != 0;
    post(window, keyMessageFor(virtualKey, pressed, altHeld), static_cast<WPARAM>(virtualKey),
         keyParameter(static_cast<int>(event->keyCode), pressed, event->repeat != 0, altHeld));
    // The page keeps none of the program's keys: F1 would open the browser's
    // help and Tab move the focus away.
    return EM_TRUE;
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void*) {
    webLayer().pointer = {static_cast<LONG>(event->targetX), static_cast<LONG>(event->targetY)};
    return EM_FALSE;
}

EM_BOOL onFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    if (HWND window = newestWindow()) {
        post(window, WM_ACTIVATE, eventType == EMSCRIPTEN_EVENT_FOCUS ? WA_ACTIVE : WA_INACTIVE, 0);
    }
    return EM_FALSE;
}

}  // namespace

void listenToPageEvents() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(page, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(page, nullptr, EM_TRUE, onKey);
    emscripten_set_mousemove_callback(canvasSelector, nullptr, EM_TRUE, onMouseMove);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocus);
}
