// Windows .ico files holding palette images (4 or 8 bits per pixel).
#pragma once

#include "rgba_image.h"

#include <cstdint>
#include <vector>

struct IcoEntry {
    RgbaImage image;
    int bitsPerPixel;  // 4 or 8
};

// Each picture must use no more colours than its palette holds; pixels with
// alpha below one half go transparent through the AND mask. Throws
// std::runtime_error when a picture does not fit.
std::vector<std::uint8_t> encodeIco(const std::vector<IcoEntry>& entries);
