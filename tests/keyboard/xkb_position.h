// Keys named by where they sit on the keyboard (XKB's names: AE01 is the
// number row's first key, AD01 the top letter row's first, AB01 the bottom
// row's first, LFSH the left Shift, KPAD keypad +, FK01 F1, ESC Escape),
// pressed as real input through XTEST, whatever layout is active.
#pragma once

// Xlib's display, declared without Xlib's macros (None, Bool …), which
// collide with GoogleTest's names.
struct _XDisplay;

// The X key code at that position, or 0 when the keyboard has none there.
unsigned char keyCodeAt(_XDisplay* display, const char* position);

// Presses (down) or releases the key at the position, returning once the
// server has taken it; false if there is none.
bool pressKeyAt(_XDisplay* display, const char* position, bool down);

// The display named by DISPLAY, or null; and its closing.
_XDisplay* openDisplay();
void closeDisplay(_XDisplay* display);
