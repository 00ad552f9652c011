// The one form every decoder gives a picture in, and every upload takes.
#pragma once

#include <cstdint>
#include <memory>

// 8-bit samples, R, G, B (and A when `channels` is 4) per pixel, rows without
// padding, bottom row first. The pixels are an array, not a vector, so that the
// decoders can allocate them without throwing and report a shortage as a result
// of their own. BMP and JPEG pictures are always RGB.
struct Picture {
    std::int32_t rowBytes = 0;  // width * channels
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;  // rowBytes * height bytes
    std::int32_t channels = 3;  // 3 (RGB) or 4 (RGBA)
};
