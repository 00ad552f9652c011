// The key messages a platform layer makes from its system's key events, the
// same on every layer that stands in for Windows.
#pragma once

#include "platform/win32.h"

// The bit of a key message's lParam set while Alt is held.
constexpr LPARAM altContextBit = LPARAM{1} << 29;

// The key message for a key going down or up: keys pressed while Alt is held,
// Alt itself and F10 are system keys.
UINT keyMessageFor(int virtualKey, bool pressed, bool altHeld);

// The key message's lParam: one stroke of the key at `position` (the system's
// scan code), down or up, repeated or not.
LPARAM keyParameter(int position, bool pressed, bool repeat, bool altHeld);
