// Writes PNG files with libpng for the decoders' tests, in every colour type
// and bit depth, and edits their chunks to make broken files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace png_fixture {

struct PngRecipe {
    int width = 1;
    int height = 1;
    int colourType = 2;  // a PNG_COLOR_TYPE_* value
    int bitDepth = 8;
    bool interlaced = false;
    // Top row first, the colour type's samples per pixel (a palette index for
    // palette pictures), each below 2^bitDepth.
    std::vector<std::uint16_t> samples;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> paletteAlpha;  // a tRNS chunk for a palette, when not empty
    int transparentGray = -1;                // a tRNS chunk for a gray picture, when not negative
};

std::string writePng(const PngRecipe& recipe);

struct Chunk {
    std::size_t offset;  // of its length field
    std::uint32_t length;
    std::string type;
};

// The chunks of a PNG file, in order.
std::vector<Chunk> chunksOf(const std::string& png);
// The first chunk of this type; aborts when there is none.
Chunk findChunk(const std::string& png, const std::string& type);
// Recomputes a chunk's CRC after its data was edited.
void fixCrc(std::string& png, const Chunk& chunk);
void putU32(std::string& bytes, std::size_t offset, std::uint32_t value);

}  // namespace png_fixture
