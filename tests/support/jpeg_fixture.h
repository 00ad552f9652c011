// Writes small JPEG files with libjpeg for the texture loaders' tests: colour,
// grayscale and CMYK pictures, and a way to make a file lie about its size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <jpeglib.h>

namespace jpeg_fixture {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Rows are numbered as the file stores them: row 0 is the top of the picture.
using RgbAt = std::function<Rgb(int x, int row)>;
using LevelAt = std::function<std::uint8_t(int x, int row)>;

// A JPEG of high quality, so decoded colours stay close to the given ones;
// baseline unless `progressive`.
std::string rgbJpeg(int width, int height, const RgbAt& colourAt, bool progressive = false);
std::string grayJpeg(int width, int height, const LevelAt& levelAt);
// A four-component picture stored as CMYK or as YCCK (`stored`).
std::string cmykJpeg(int width, int height, J_COLOR_SPACE stored);

// Rewrites the width and height in the baseline frame header (SOF0), leaving the
// compressed data as it is.
void setFrameSize(std::string& jpeg, std::uint16_t width, std::uint16_t height);

}  // namespace jpeg_fixture
