// Translation of the page's key events into Windows virtual-key codes.
#pragma once

// The virtual-key code Windows gives a key, or 0 for keys the program has no
// code for, as the SDL layer gives them. `code` is where the key sits (the DOM
// event's code, such as "KeyZ"), `key` what the layout puts there (its key).
int virtualKeyFor(const char* code, const char* key);
