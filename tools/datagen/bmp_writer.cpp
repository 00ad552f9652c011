/*
 * Serialises an RGB picture into a complete in-memory bitmap file: two headers, then the pixel
 * rows. The sizes are worked out first, because the file header states the total length before any
 * pixel is written. Fields must go out in exactly this order, since ByteWriter only appends.
 */
#include "bmp_writer.h"

#include "byte_writer.h"

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t pixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

std::vector<std::uint8_t> encodeBmp24(const RgbImage& image) {
    // Rounds the row up to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize;

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32le(pixelOffset + pixelBytes);
    out.u32le(0);  // two reserved words
    out.u32le(pixelOffset);

    out.u32le(infoHeaderSize);
    out.u32le(static_cast<std::uint32_t>(image.width));
    out.u32le(static_cast<std::uint32_t>(image.height));  // positive: bottom-up
    out.u16le(1);                                         // planes
    out.u16le(24);                                        // bits per pixel
    out.u32le(0);                                         // BI_RGB
    out.u32le(pixelBytes);
    out.u32le(pixelsPerMetre);
    out.u32le(pixelsPerMetre);
    out.u32le(0);  // colours used
    out.u32le(0);  // important colours

    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            out.u8(p[2]);
            out.u8(p[1]);
            out.u8(p[0]);
        }
        // Starts at the unpadded length, so a row already a multiple of four gets no padding.
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowBytes; ++pad) {
            out.u8(0);
        }
    }
    return out.bytes();
}
