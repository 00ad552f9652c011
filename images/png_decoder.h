// Decodes PNG files from memory with libpng. Pure: no files, no GL, no
// messages, so it can be tested and fuzzed on its own.
#pragma once

#include "images/decode_result.h"

#include <cstddef>
#include <cstdint>

// True when the bytes start with the PNG signature.
bool hasPngSignature(const std::uint8_t* data, std::size_t size);

// Any PNG (gray, gray + alpha, palette, RGB, RGBA; 1 to 16 bits; interlaced or
// not) as an 8-bit picture, bottom row first: RGBA when the file has an alpha
// channel or a transparency chunk, RGB otherwise. 16-bit samples keep their
// high byte. Failure reasons: "not a PNG file", "truncated", "corrupt data",
// the PNG size limit (reason::pngTooLarge), "out of memory".
PictureResult decodePng(const std::uint8_t* data, std::size_t size);
