// Writes JPEG files with libjpeg for the texture loaders' tests: colour,
// grayscale, CMYK and YCCK pictures, progressive files of a chosen number of
// scans, a 12-bit header, and a way to make a file lie about its size.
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

// Ink as a print has it: 0 none, 255 full.
struct Cmyk {
    std::uint8_t cyan;
    std::uint8_t magenta;
    std::uint8_t yellow;
    std::uint8_t black;
};

// Rows are numbered as the file stores them: row 0 is the top of the picture.
using RgbAt = std::function<Rgb(int x, int row)>;
using LevelAt = std::function<std::uint8_t(int x, int row)>;
using InkAt = std::function<Cmyk(int x, int row)>;
// Fills the `pixels` of one whole row.
using RgbRowAt = std::function<void(int row, Rgb* pixels)>;

// A JPEG of high quality, so decoded colours stay close to the given ones;
// baseline unless `progressive`. Rows are encoded one at a time, so a
// 30000 × 20000 picture of few colours costs its file's size in memory.
std::string rgbJpeg(int width, int height, const RgbAt& colourAt, bool progressive = false);
// The same a row at a time, for pictures of hundreds of millions of pixels.
std::string rgbRowsJpeg(int width, int height, const RgbRowAt& rowAt, bool progressive = false);
std::string grayJpeg(int width, int height, const LevelAt& levelAt);
// A four-component picture stored as CMYK or as YCCK (`stored`), flat mid-gray ink.
std::string cmykJpeg(int width, int height, J_COLOR_SPACE stored);
// The ink stored as CMYK or YCCK. `asEditorsWriteIt`: with Adobe's APP14
// marker and each value stored as 255 - ink; otherwise CMYK as it is, without
// the marker (YCCK needs the marker).
std::string inkJpeg(int width, int height, J_COLOR_SPACE stored, bool asEditorsWriteIt, const InkAt& inkAt);
// Two components of no colour space libjpeg knows.
std::string twoComponentJpeg(int width, int height);
// A progressive grayscale JPEG of `scans` scans, 64 to 127: the DC, each AC
// coefficient in a scan of its own, and some of those refined by one more.
std::string progressiveGrayJpeg(int width, int height, const LevelAt& levelAt, int scans);
// The markers of a 12-bit grayscale JPEG up to its scan header: what makes a
// decoder built for 8 bits refuse it.
std::string twelveBitJpegHeader();

// Rewrites the width and height in the frame header (SOF0, SOF1 or SOF2),
// leaving the compressed data as it is.
void setFrameSize(std::string& jpeg, std::uint16_t width, std::uint16_t height);

}  // namespace jpeg_fixture
