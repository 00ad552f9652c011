/*
 * Builds a key message's number and lParam separately, so a caller passes both functions the same
 * pressed and Alt state.
 */
#include "platform/key_messages.h"

namespace {

constexpr LPARAM previousStateBit = LPARAM{1} << 30;
constexpr LPARAM transitionBit = LPARAM{1} << 31;

}  // namespace

UINT keyMessageFor(int virtualKey, bool pressed, bool altHeld) {
    if (altHeld || virtualKey == VK_MENU || virtualKey == VK_F10) {
        return pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    return pressed ? WM_KEYDOWN : WM_KEYUP;
}

LPARAM keyParameter(int position, bool pressed, bool repeat, bool altHeld) {
    // The mask keeps a larger position out of the flag bits above.
    LPARAM lParam = 1 | (static_cast<LPARAM>(position & 0xFF) << 16);
    if (altHeld) {
        lParam |= altContextBit;
    }
    if (!pressed) {
        // A key going up was down before: position 0x1E released without Alt gives 0xC01E0001.
        lParam |= previousStateBit | transitionBit;
    } else if (repeat) {
        lParam |= previousStateBit;
    }
    return lParam;
}
