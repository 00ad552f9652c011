/*
 * Finds the key code for an XKB position name in the server's keyboard description and sends it as
 * input through XTEST. The description is fetched anew for each press.
 */
#include "keyboard/xkb_position.h"

#include <X11/Xlib.h>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <cstring>

unsigned char keyCodeAt(Display* display, const char* position) {
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!keyboard) {
        return 0;
    }
    // Zero can stand for "not found" because X key codes start at 8.
    KeyCode found = 0;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names) {
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code && !found; ++code) {
            // XKB key names fill up to four bytes and need no terminator, so the comparison is
            // bounded; shorter names such as "ESC" are padded with zeros.
            if (std::strncmp(keyboard->names->keys[code].name, position, XkbKeyNameLength) == 0) {
                found = static_cast<KeyCode>(code);
            }
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

bool pressKeyAt(Display* display, const char* position, bool down) {
    const KeyCode code = keyCodeAt(display, position);
    if (code == 0) {
        return false;
    }
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    // Without this the event could stay in Xlib's output buffer. False keeps events already
    // queued.
    XSync(display, False);
    return true;
}

Display* openDisplay() { return XOpenDisplay(nullptr); }

void closeDisplay(Display* display) { XCloseDisplay(display); }
