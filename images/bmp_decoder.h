// Decodes device-independent bitmaps (.bmp files) from memory into 24-bit RGB
// pictures. Pure: no files, no messages, so it can be fuzzed on its own.
#pragma once
#include "images/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The out-of-memory message, as a literal so that showing it needs no allocation.
inline constexpr const char* bmpOutOfMemoryText = "Out of memory.";

// Pure decoder from the bytes of a file. Failure reasons: "truncated" (no
// whole header), "unsupported BMP variant" (a header size it does not know),
// "too large", "unsupported or corrupt BMP", "out of memory".
PictureResult decodeBmp(const std::uint8_t* data, std::size_t size);

// The text of the message box readBmpFile shows for a failed read of `path`; the
// path is inserted as data, never as a format. Empty for a picture.
std::string bmpFailureText(const PictureResult& result, const char* path);
