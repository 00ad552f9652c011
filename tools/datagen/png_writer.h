// PNG files of RGBA pictures, deflated with zlib.
#pragma once

#include "rgba_image.h"

#include <cstdint>
#include <vector>

// Throws std::runtime_error if zlib fails.
std::vector<std::uint8_t> encodePngRgba(const RgbaImage& image);
