// The web page the program runs in, where it runs in one: its address and
// the browser's language, and what the program shows on the page besides
// the canvas.
#pragma once

#include "platform/win32.h"

#include <optional>
#include <string>

struct PageLocation {
    std::string search;    // the address's search part, with its '?'; empty when it has none
    std::string language;  // the browser's, as a language tag: "sk-SK", "en"
};

// Nothing where the program runs in no page (the desktop).
std::optional<PageLocation> pageLocation();

// A line of the page's own under the canvas, shown as text, not as markup.
void showPageLine(const std::string& line);

// The canvas alone at the page's top left, without the status line.
void showCanvasAlone();

// The pointer over the canvas at `client` (pixels from its top left) until
// the mouse moves.
void placePagePointer(POINT client);

// The page may ask for the inspector's readout (its JSON, as --inspect
// prints it); `readout` answers it when asked. Nothing off a page.
void answerPageReadout(std::string (*readout)());
