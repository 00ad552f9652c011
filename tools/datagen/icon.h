// The program icon: two offset square layers, a chequered blue one behind a
// warm orange one, their overlap showing the two modulated together.
#pragma once

#include "rgba_image.h"

#include <string>

enum class IconStyle {
    Flat,    // a few solid colours, fits a 16-colour palette
    Shaded,  // gentle gradients and a soft drop shadow
};

// The design sits on a 32-unit grid, so any multiple of 32 stays crisp.
RgbaImage renderIcon(int side, IconStyle style);

// R,G,B,A byte values, comma-separated, for #include inside an array.
std::string formatRgbaInclude(const RgbaImage& image);
