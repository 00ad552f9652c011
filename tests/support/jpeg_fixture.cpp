/*
 * Builds JPEG files in memory for tests. The picture builders describe the file in an Encoding,
 * supply samples through a FillRow callback and hand both to encode(), which runs libjpeg's
 * compressor from the top row down and returns the bytes. rgbJpeg goes through rgbRowsJpeg and
 * cmykJpeg through inkJpeg. twelveBitJpegHeader() returns fixed bytes without libjpeg, and
 * setFrameSize() patches a string that is already finished.
 */
#include "support/jpeg_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace jpeg_fixture {

namespace {

constexpr int quality = 95;

// Fills the samples of one row, top row 0 first.
using FillRow = std::function<void(int row, std::uint8_t* samples)>;

// `input` is the colour space the row callback writes, `stored` the one the file holds; libjpeg
// converts between them, for instance from RGB to YCbCr.
struct Encoding {
    Encoding(int componentCount, J_COLOR_SPACE inputSpace, J_COLOR_SPACE storedSpace)
        : components(componentCount), input(inputSpace), stored(storedSpace) {}

    int components;
    J_COLOR_SPACE input;
    J_COLOR_SPACE stored;
    bool progressive = false;
    // libjpeg writes Adobe's marker for CMYK and YCCK unless told not to.
    bool withoutAdobeMarker = false;
    // libjpeg's own scans when empty.
    std::vector<jpeg_scan_info> scans;
};

// Encodes row by row; libjpeg's own error handler ends the process on a fixture
// mistake, which is a bug in the test rather than in the code under test.
std::string encode(int width, int height, const Encoding& encoding, const FillRow& fillRow) {
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer and size 0, libjpeg allocates the output itself and replaces it
    // as it grows; both variables hold the final result only after jpeg_finish_compress.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = encoding.components;
    compressor.in_color_space = encoding.input;
    // jpeg_set_defaults reads the input colour space, so that is set first. It and
    // jpeg_set_colorspace also reset fields changed below, among them the Adobe marker flag, so
    // the overrides must follow them.
    jpeg_set_defaults(&compressor);
    jpeg_set_colorspace(&compressor, encoding.stored);
    jpeg_set_quality(&compressor, quality, TRUE);
    if (encoding.withoutAdobeMarker) {
        compressor.write_Adobe_marker = FALSE;
    }
    if (encoding.progressive) {
        jpeg_simple_progression(&compressor);
    }
    if (!encoding.scans.empty()) {
        // libjpeg keeps this pointer rather than a copy, so the script must live until compression
        // is finished; the caller's Encoding does.
        compressor.scan_info = encoding.scans.data();
        compressor.num_scans = static_cast<int>(encoding.scans.size());
    }
    jpeg_start_compress(&compressor, TRUE);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(encoding.components));
    // jpeg_write_scanlines advances next_scanline, so the callback sees rows 0 to height - 1 and
    // one row buffer serves them all.
    while (compressor.next_scanline < compressor.image_height) {
        fillRow(static_cast<int>(compressor.next_scanline), samples.data());
        JSAMPROW row = samples.data();
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

FillRow levelRows(int width, const LevelAt& levelAt) {
    // The callable is captured by value because the returned function outlives this call.
    return [width, levelAt](int row, std::uint8_t* samples) {
        for (int x = 0; x < width; ++x) {
            samples[x] = levelAt(x, row);
        }
    };
}

}  // namespace

std::string rgbJpeg(int width, int height, const RgbAt& colourAt, bool progressive) {
    return rgbRowsJpeg(
        width, height,
        [&](int row, Rgb* pixels) {
            for (int x = 0; x < width; ++x) {
                pixels[x] = colourAt(x, row);
            }
        },
        progressive);
}

std::string rgbRowsJpeg(int width, int height, const RgbRowAt& rowAt, bool progressive) {
    static_assert(sizeof(Rgb) == 3, "a row of Rgb is a row of samples");
    Encoding encoding(3, JCS_RGB, JCS_YCbCr);
    encoding.progressive = progressive;
    return encode(width, height, encoding,
                  [&](int row, std::uint8_t* samples) { rowAt(row, reinterpret_cast<Rgb*>(samples)); });
}

std::string grayJpeg(int width, int height, const LevelAt& levelAt) {
    return encode(width, height, Encoding(1, JCS_GRAYSCALE, JCS_GRAYSCALE), levelRows(width, levelAt));
}

std::string cmykJpeg(int width, int height, J_COLOR_SPACE stored) {
    return inkJpeg(width, height, stored, true, [](int, int) { return Cmyk{127, 127, 127, 127}; });
}

std::string inkJpeg(int width, int height, J_COLOR_SPACE stored, bool asEditorsWriteIt, const InkAt& inkAt) {
    Encoding encoding(4, JCS_CMYK, stored);
    encoding.withoutAdobeMarker = !asEditorsWriteIt;
    return encode(width, height, encoding, [&](int row, std::uint8_t* samples) {
        for (int x = 0; x < width; ++x, samples += 4) {
            const Cmyk ink = inkAt(x, row);
            const std::uint8_t values[] = {ink.cyan, ink.magenta, ink.yellow, ink.black};
            for (int channel = 0; channel < 4; ++channel) {
                // Inverted, full ink 255 is stored as 0 and no ink as 255; cmykJpeg's 127 becomes
                // 128.
                samples[channel] = static_cast<std::uint8_t>(asEditorsWriteIt ? 255 - values[channel] : values[channel]);
            }
        }
    });
}

std::string twoComponentJpeg(int width, int height) {
    const std::size_t rowSamples = static_cast<std::size_t>(width) * 2;
    return encode(width, height, Encoding(2, JCS_UNKNOWN, JCS_UNKNOWN),
                  [rowSamples](int, std::uint8_t* samples) { std::fill(samples, samples + rowSamples, 0x60); });
}

std::string progressiveGrayJpeg(int width, int height, const LevelAt& levelAt, int scans) {
    // One DC scan and 63 AC scans make the minimum of 64; refining each AC coefficient once adds
    // at most 63, giving 127. For 70 scans, coefficients 1 to 6 are refined.
    if (scans < 64 || scans > 127) {
        std::abort();
    }
    const int refined = scans - 64;
    Encoding encoding(1, JCS_GRAYSCALE, JCS_GRAYSCALE);
    // The fields are the component count, the component indices, the first and last coefficient,
    // and the previous and current low bit. Scans limited to single coefficients already make
    // libjpeg write a progressive file, so `progressive` stays unset.
    encoding.scans.push_back({1, {0}, 0, 0, 0, 0});
    for (int coefficient = 1; coefficient < 64; ++coefficient) {
        // A coefficient to be refined is first sent without its lowest bit. The second loop sends
        // that bit, and has to come later because a refinement builds on the earlier scan.
        const int lowBit = coefficient <= refined ? 1 : 0;
        encoding.scans.push_back({1, {0}, coefficient, coefficient, 0, lowBit});
    }
    for (int coefficient = 1; coefficient <= refined; ++coefficient) {
        encoding.scans.push_back({1, {0}, coefficient, coefficient, 1, 0});
    }
    return encode(width, height, encoding, levelRows(width, levelAt));
}

std::string twelveBitJpegHeader() {
    static const unsigned char bytes[] = {
        0xFF, 0xD8,                                                              // start of image
        0xFF, 0xC1, 0x00, 0x0B, 12, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00,  // SOF1: 12 bits, 8 × 8, one component
        0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,              // start of scan
        0xFF, 0xD9,                                                              // end of image
    };
    // The size is passed because the bytes contain zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void setFrameSize(std::string& jpeg, std::uint16_t width, std::uint16_t height) {
    auto byteAt = [&jpeg](std::size_t at) { return static_cast<std::uint8_t>(jpeg.at(at)); };
    auto isFrameHeader = [](std::uint8_t code) { return code >= 0xC0 && code <= 0xC2; };
    // Walks the header segments after the start-of-image marker: each is 0xFF, a
    // code and a two-byte length that counts itself.
    std::size_t marker = 2;
    // An APP0 segment of length 16 at offset 2 moves the marker to 2 + 2 + 16 = 20. If the string
    // ends before a frame header, at() throws.
    while (byteAt(marker) == 0xFF && !isFrameHeader(byteAt(marker + 1))) {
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
