// Where the pointer is, seen from the frame: the pixel under it and the point
// of the 800 x 600 drawing space that pixel shows, whatever the frame's size.
// Pure, so it can be tested without a window.
#pragma once

#include "platform/win32.h"

#include <cstdint>

struct PointerPlace {
    // The pixel under the pointer, rows counted from the bottom as OpenGL
    // counts them; outside the frame when the pointer is.
    std::int32_t pixelX = 0;
    std::int32_t pixelY = 0;
    // Where the cross is drawn: the drawing-space unit that holds the
    // pixel's centre.
    std::int32_t drawingX = 0;
    std::int32_t drawingY = 0;
};

// `client` is the pointer in the window's client pixels, from the top left;
// the frame fills the client area, `frameWidth` x `frameHeight` pixels.
// Values far outside the frame are held at the int32 limits.
PointerPlace placePointer(POINT client, std::int32_t frameWidth, std::int32_t frameHeight);

// The centre of pixel `pixel` of a frame side of `framePixels` pixels, along
// the drawing space's side of `drawingSide` units.
double pixelCentre(std::int32_t pixel, std::int32_t framePixels, double drawingSide);
