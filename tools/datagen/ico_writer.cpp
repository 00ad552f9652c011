/*
 * Packs several pictures into one icon file. Each picture is reduced to a palette with indices and
 * a transparency flag per pixel, then encoded as a headerless bitmap of colour rows followed by
 * mask rows. The bitmaps are all built before the directory, because each directory entry states
 * the size and file position of its picture. The same order of entries is used for the directory
 * and for the data after it.
 */
#include "ico_writer.h"

#include "byte_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint32_t directoryHeaderSize = 6;
constexpr std::uint32_t directoryEntrySize = 16;
constexpr std::uint32_t infoHeaderSize = 40;

// Indices and transparency flags run in parallel, one of each per pixel, and are addressed as row
// * width + x.
struct PaletteImage {
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint8_t> indices;   // per pixel, top row first
    std::vector<bool> transparent;       // per pixel, top row first
};

bool isTransparent(const std::uint8_t* pixel) { return pixel[3] < 128; }

std::uint32_t packRgb(const std::uint8_t* pixel) {
    return (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
}

// Colours in order of first appearance; index 0 is black, which transparent
// pixels use as the ICO format wants.
PaletteImage toPaletteImage(const RgbaImage& image, std::size_t maxColors) {
    PaletteImage result;
    result.palette.push_back(0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = image.at(x, y);
            const bool clear = isTransparent(pixel);
            // The colour of a transparent pixel is dropped, so it cannot use up a palette slot.
            // Opaque black shares index 0 and differs only by its flag.
            const std::uint32_t rgb = clear ? 0 : packRgb(pixel);
            auto found = std::find(result.palette.begin(), result.palette.end(), rgb);
            if (found == result.palette.end()) {
                // The reserved black counts towards the limit: at 16 colours a picture can have 15
                // others besides black.
                if (result.palette.size() == maxColors) {
                    throw std::runtime_error("icon picture has more than " +
                                             std::to_string(maxColors) + " colours");
                }
                // Inserting may move the vector's storage, so the iterator is replaced by the one
                // returned, which keeps the index computed below valid.
                found = result.palette.insert(result.palette.end(), rgb);
            }
            result.indices.push_back(static_cast<std::uint8_t>(found - result.palette.begin()));
            result.transparent.push_back(clear);
        }
    }
    // The file holds a full palette whatever the number of colours used, so the rest is filled
    // with black.
    result.palette.resize(maxColors, 0);
    return result;
}

// Bytes in a row of the given number of bits, rounded up to whole 32-bit words. A 48-pixel row
// takes 192 bits, or 24 bytes, at 4 bits per pixel, and 8 bytes as a one-bit mask.
std::uint32_t rowStride(std::uint32_t bits) { return ((bits + 31) / 32) * 4; }

// Expects 4 or 8 bits per pixel, which encodeIco checks beforehand; the palette then has 16 or 256
// entries and each index fits in a byte.
std::vector<std::uint8_t> encodeDib(const IcoEntry& entry) {
    const RgbaImage& image = entry.image;
    const std::uint32_t bpp = static_cast<std::uint32_t>(entry.bitsPerPixel);
    const std::uint32_t width = static_cast<std::uint32_t>(image.width);
    const std::uint32_t height = static_cast<std::uint32_t>(image.height);
    const PaletteImage paletted = toPaletteImage(image, std::size_t{1} << bpp);

    const std::uint32_t colorStride = rowStride(width * bpp);
    const std::uint32_t maskStride = rowStride(width);
    ByteWriter out;
    out.u32le(infoHeaderSize);
    out.u32le(width);
    out.u32le(height * 2);  // the colour picture and the AND mask stacked
    out.u16le(1);
    out.u16le(bpp);
    out.u32le(0);  // BI_RGB
    out.u32le((colorStride + maskStride) * height);
    out.u32le(0);
    out.u32le(0);
    out.u32le(0);
    out.u32le(0);
    for (std::uint32_t rgb : paletted.palette) {
        out.u8(rgb & 0xFFu);          // blue
        out.u8((rgb >> 8) & 0xFFu);   // green
        out.u8((rgb >> 16) & 0xFFu);  // red
        out.u8(0);
    }

    // Bottom row first. The test comes before the decrement, so the unsigned counter visits row 0
    // and then stops.
    for (std::uint32_t row = height; row-- > 0;) {
        std::vector<std::uint8_t> line(colorStride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t index = paletted.indices[row * width + x];
            if (bpp == 8) {
                line[x] = index;
            } else {
                // Two pixels share a byte, the left one in the high half: indices 3 and 10 give
                // 0x3A.
                line[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            }
        }
        out.append(line);
    }
    for (std::uint32_t row = height; row-- > 0;) {
        std::vector<std::uint8_t> line(maskStride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            if (paletted.transparent[row * width + x]) {
                // A set bit means transparent, with the leftmost pixel in the highest bit: x = 10
                // sets 0x20 in byte 1.
                line[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
        out.append(line);
    }
    return out.bytes();
}

}  // namespace

std::vector<std::uint8_t> encodeIco(const std::vector<IcoEntry>& entries) {
    std::vector<std::vector<std::uint8_t>> dibs;
    for (const IcoEntry& entry : entries) {
        if (entry.bitsPerPixel != 4 && entry.bitsPerPixel != 8) {
            throw std::runtime_error("icon pictures must have 4 or 8 bits per pixel");
        }
        // The directory has one byte per side, so 256, stored as 0, is the largest it can express.
        if (entry.image.width > 256 || entry.image.height > 256) {
            throw std::runtime_error("icon pictures must be at most 256 pixels a side");
        }
        dibs.push_back(encodeDib(entry));
    }

    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    ByteWriter out;
    out.u16le(0);  // reserved
    out.u16le(1);  // type: icon
    out.u16le(count);
    // The first picture follows the whole directory: with two entries it starts at 6 + 2 * 16 =
    // 38. Each later one starts where the previous ends.
    std::uint32_t offset = directoryHeaderSize + directoryEntrySize * count;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IcoEntry& entry = entries[i];
        // A side of 256 is written as 0, as is a palette of 256 colours.
        out.u8(static_cast<std::uint32_t>(entry.image.width) & 0xFFu);
        out.u8(static_cast<std::uint32_t>(entry.image.height) & 0xFFu);
        out.u8(entry.bitsPerPixel == 4 ? 16 : 0);
        out.u8(0);  // reserved
        out.u16le(1);  // planes
        out.u16le(static_cast<std::uint32_t>(entry.bitsPerPixel));
        out.u32le(static_cast<std::uint32_t>(dibs[i].size()));
        out.u32le(offset);
        offset += static_cast<std::uint32_t>(dibs[i].size());
    }
    for (const auto& dib : dibs) {
        out.append(dib);
    }
    return out.bytes();
}
