/*
 * Encodes an RGBA picture as a PNG held in memory. The signature comes first, then a header chunk,
 * one chunk with all the deflated pixels, and an empty end chunk. The helpers build chunk contents
 * as plain byte vectors, and writeChunk alone adds the framing around them.
 */
#include "png_writer.h"

#include "byte_writer.h"

#include <stdexcept>
#include <string>

#include <zlib.h>

namespace {

void writeChunk(ByteWriter& out, const char type[4], const std::vector<std::uint8_t>& data) {
    // Type and data are joined in one buffer so that the checksum below can run over both in a
    // single call.
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    // The length counts the data alone, without the four type bytes; for IEND it is 0.
    out.u32be(static_cast<std::uint32_t>(data.size()));
    out.append(typed);
    // The chunk CRC covers the type and the data, not the length.
    const uLong crc = crc32(0L, typed.data(), static_cast<uInt>(typed.size()));
    out.u32be(static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> headerChunk(const RgbaImage& image) {
    ByteWriter header;
    header.u32be(static_cast<std::uint32_t>(image.width));
    header.u32be(static_cast<std::uint32_t>(image.height));
    header.u8(8);  // bits per sample
    header.u8(6);  // colour type: RGBA
    header.u8(0);  // deflate
    header.u8(0);  // adaptive filtering
    header.u8(0);  // not interlaced
    return header.bytes();
}

std::vector<std::uint8_t> deflatedScanlines(const RgbaImage& image) {
    std::vector<std::uint8_t> raw;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // Each row takes one filter byte more than its pixels: a 256 x 256 icon needs (1024 + 1) * 256
    // = 262400 bytes.
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter "none": a small icon gains little from more
        const std::uint8_t* row = image.at(0, y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // The worst-case size is allocated up front. compress2 then overwrites packedSize with the
    // length really used, and the resize below cuts off the unused tail, which would otherwise end
    // up in the chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    const int status = compress2(packed.data(), &packedSize, raw.data(),
                                 static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    if (status != Z_OK) {
        throw std::runtime_error("zlib could not deflate the PNG pixels (code " +
                                 std::to_string(status) + ")");
    }
    packed.resize(packedSize);
    return packed;
}

}  // namespace

std::vector<std::uint8_t> encodePngRgba(const RgbaImage& image) {
    ByteWriter out;
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::uint8_t byte : signature) {
        out.u8(byte);
    }
    writeChunk(out, "IHDR", headerChunk(image));
    writeChunk(out, "IDAT", deflatedScanlines(image));
    writeChunk(out, "IEND", {});
    return out.bytes();
}
