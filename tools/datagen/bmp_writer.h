// Uncompressed 24-bit Windows bitmaps.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

// BITMAPFILEHEADER + BITMAPINFOHEADER, rows bottom-up in BGR order, each
// padded to four bytes.
std::vector<std::uint8_t> encodeBmp24(const RgbImage& image);
