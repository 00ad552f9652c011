// Decodes device-independent bitmaps (.bmp files) from memory into 24-bit RGB
// pictures. Pure: no files, no messages, so it can be fuzzed on its own.
#pragma once
#include "images/picture.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class BmpDecodeResult { ok, unreadable, unknownFormat, outOfMemory, conversionError };

// The out-of-memory message, as a literal so that showing it needs no allocation.
inline constexpr const char* bmpOutOfMemoryText = "Out of memory.";

// Pure decoder from the bytes of a file; fills `image` only on ok.
BmpDecodeResult decodeBmp(const std::uint8_t* data, std::size_t size, Picture& image);

// The text of the message box readBmpFile shows for a failed read of `path`; the
// path is inserted as data, never as a format. Empty for ok.
std::string bmpFailureText(BmpDecodeResult result, const char* path);
