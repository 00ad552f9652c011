// A line in the lower-left corner for two seconds: where F12 saved the frame,
// or that the driver has no combiner.
#pragma once

#include "platform/win32.h"

class BitmapFont;

class Notice {
public:
    // Shows `format` with `value` in it from now for two seconds. A long
    // value loses its middle, so that the end of a path shows.
    void show(const char* format, const char* value);
    // Draws it in the font's text state while its time lasts, and forgets it
    // once that is over.
    void draw(BitmapFont& font);
    // Shown and not yet found over.
    bool pending() const { return message[0] != '\0'; }
    const char* text() const { return message; }

private:
    char message[300] = {};
    DWORD until = 0;
};
