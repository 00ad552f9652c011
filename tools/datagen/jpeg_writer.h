// Baseline JPEG coding through libjpeg: full-resolution (4:4:4) YCbCr.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

// Throws std::runtime_error with libjpeg's message on failure.
std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality);

struct DecodedJpeg {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<std::uint8_t> samples;  // interleaved, top row first
};

// Decodes back to RGB, used to check what was written.
DecodedJpeg decodeJpeg(const std::vector<std::uint8_t>& bytes);
