/*
 * Turns a PngRecipe into the bytes of a PNG file and edits such bytes afterwards. writePng() packs
 * the samples row by row and lets libpng append its output to a string. chunksOf() and findChunk()
 * then locate chunks by offset, so a test can change data with putU32() and call fixCrc() last to
 * make the checksum match again. A Chunk is a snapshot: its offset and length hold only while the
 * chunks before it and its own size stay unchanged.
 */
#include "support/png_fixture.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>

namespace png_fixture {

namespace {

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs one row of samples as the file stores it: big-endian 16-bit samples,
// sub-byte samples leftmost in the high bits.
std::vector<std::uint8_t> packRow(const PngRecipe& recipe, const std::uint16_t* samples, std::size_t count) {
    // Rounds up to whole bytes: 10 samples of 1 bit take (10 + 7) / 8 = 2 bytes.
    std::vector<std::uint8_t> row((count * static_cast<std::size_t>(recipe.bitDepth) + 7) / 8, 0);
    for (std::size_t at = 0; at < count; ++at) {
        const std::uint16_t sample = samples[at];
        if (recipe.bitDepth == 16) {
            row[at * 2] = static_cast<std::uint8_t>(sample >> 8);
            row[at * 2 + 1] = static_cast<std::uint8_t>(sample & 0xFF);
        } else if (recipe.bitDepth == 8) {
            row[at] = static_cast<std::uint8_t>(sample);
        } else {
            const std::size_t bit = at * static_cast<std::size_t>(recipe.bitDepth);
            // At depth 2, sample 5 starts at bit 10, so it goes into byte 1 shifted left by 8 - 2
            // - 2 = 4. A sample of 2^bitDepth or more would spill into its neighbour's bits.
            const int shift = 8 - recipe.bitDepth - static_cast<int>(bit % 8);
            row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (sample << shift));
        }
    }
    return row;
}

// The I/O pointer is the string that writePng() registered with png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush(png_structp) {}

}  // namespace

// libpng's own error handling aborts on a fixture mistake, which is a bug in
// the test rather than in the code under test.
std::string writePng(const PngRecipe& recipe) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendBytes, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(recipe.width), static_cast<png_uint_32>(recipe.height),
                 recipe.bitDepth, recipe.colourType, recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const auto& entry : recipe.palette) {
        palette.push_back({entry[0], entry[1], entry[2]});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_color_16 transparent{};
    // Palette alpha wins when both kinds of transparency are given. Gray level 0 is a valid
    // transparent value, which is why only a negative one means none.
    if (!recipe.paletteAlpha.empty()) {
        png_set_tRNS(png, info, recipe.paletteAlpha.data(), static_cast<int>(recipe.paletteAlpha.size()), nullptr);
    } else if (recipe.transparentGray >= 0) {
        transparent.gray = static_cast<png_uint_16>(recipe.transparentGray);
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    png_write_info(png, info);
    const std::size_t rowSamples = static_cast<std::size_t>(recipe.width) * static_cast<std::size_t>(channelsOf(recipe.colourType));
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_bytep> rowPointers;
    for (int row = 0; row < recipe.height; ++row) {
        // The recipe has to supply width * height * channels samples, as each row is read at its
        // computed position.
        rows.push_back(packRow(recipe, recipe.samples.data() + static_cast<std::size_t>(row) * rowSamples, rowSamples));
    }
    for (auto& row : rows) {
        rowPointers.push_back(row.data());
    }
    // png_write_image makes the seven passes of an interlaced file.
    png_set_interlace_handling(png);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<Chunk> chunksOf(const std::string& png) {
    std::vector<Chunk> chunks;
    // Chunks start after the 8-byte PNG signature.
    std::size_t offset = 8;
    // A chunk has 12 bytes besides its data: length, type and CRC of 4 each. With IHDR at 8 and 13
    // bytes of data, the next chunk starts at 8 + 12 + 13 = 33.
    while (offset + 12 <= png.size()) {
        const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(png[at])); };
        const std::uint32_t length = byte(offset) << 24 | byte(offset + 1) << 16 | byte(offset + 2) << 8 | byte(offset + 3);
        chunks.push_back({offset, length, png.substr(offset + 4, 4)});
        offset += 12 + length;
    }
    return chunks;
}

Chunk findChunk(const std::string& png, const std::string& type) {
    for (const Chunk& chunk : chunksOf(png)) {
        if (chunk.type == type) {
            return chunk;
        }
    }
    std::abort();
}

void putU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int at = 0; at < 4; ++at) {
        // The highest byte goes first, as PNG stores integers; at() throws when the offset lies
        // outside the string.
        bytes.at(offset + static_cast<std::size_t>(at)) = static_cast<char>((value >> (24 - 8 * at)) & 0xFF);
    }
}

void fixCrc(std::string& png, const Chunk& chunk) {
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + chunk.offset + 4);
    // The CRC covers the type and the data but not the length field. For IHDR at offset 8 with
    // length 13 that is bytes 12 to 28, and the CRC goes to 29.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), typeAndData, chunk.length + 4);
    putU32(png, chunk.offset + 8 + chunk.length, static_cast<std::uint32_t>(crc));
}

}  // namespace png_fixture
