#include "support/jpeg_fixture.h"

#include <cstdlib>
#include <vector>

namespace jpeg_fixture {

namespace {

constexpr int quality = 95;

// Encodes top-row-first samples; libjpeg's own error handler ends the process on
// a fixture mistake, which is a bug in the test rather than in the code under test.
std::string encode(int width, int height, int components, J_COLOR_SPACE input, J_COLOR_SPACE stored,
                   const std::vector<std::uint8_t>& samples, bool progressive = false) {
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = components;
    compressor.in_color_space = input;
    jpeg_set_defaults(&compressor);
    jpeg_set_colorspace(&compressor, stored);
    jpeg_set_quality(&compressor, quality, TRUE);
    if (progressive) {
        jpeg_simple_progression(&compressor);
    }
    jpeg_start_compress(&compressor, TRUE);
    const std::size_t rowSamples = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + compressor.next_scanline * rowSamples);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace

std::string rgbJpeg(int width, int height, const RgbAt& colourAt, bool progressive) {
    std::vector<std::uint8_t> samples;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = colourAt(x, row);
            samples.insert(samples.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return encode(width, height, 3, JCS_RGB, JCS_YCbCr, samples, progressive);
}

std::string grayJpeg(int width, int height, const LevelAt& levelAt) {
    std::vector<std::uint8_t> samples;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            samples.push_back(levelAt(x, row));
        }
    }
    return encode(width, height, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, samples);
}

std::string cmykJpeg(int width, int height, J_COLOR_SPACE stored) {
    const std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                            0x80);
    return encode(width, height, 4, JCS_CMYK, stored, samples);
}

void setFrameSize(std::string& jpeg, std::uint16_t width, std::uint16_t height) {
    auto byteAt = [&jpeg](std::size_t at) { return static_cast<std::uint8_t>(jpeg.at(at)); };
    // Walks the header segments after the start-of-image marker: each is 0xFF, a
    // code and a two-byte length that counts itself.
    std::size_t marker = 2;
    while (byteAt(marker) == 0xFF && byteAt(marker + 1) != 0xC0) {
        marker += 2 + (std::size_t{byteAt(marker + 2)} << 8 | byteAt(marker + 3));
    }
    if (byteAt(marker) != 0xFF) {
        std::abort();
    }
    // After the marker: length (2), precision (1), height (2), width (2).
    jpeg.at(marker + 5) = static_cast<char>(height >> 8);
    jpeg.at(marker + 6) = static_cast<char>(height & 0xFF);
    jpeg.at(marker + 7) = static_cast<char>(width >> 8);
    jpeg.at(marker + 8) = static_cast<char>(width & 0xFF);
}

}  // namespace jpeg_fixture
