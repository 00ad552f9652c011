// Decoding JPEG files with libjpeg: the steps the catalogue's loader and the
// decoder of the user's pictures share, and that decoder itself, which works
// from memory and never ends the process.
#pragma once

#include "images/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

// After the header: asks for RGB output, widening grayscale. False for what
// libjpeg cannot turn into RGB (CMYK, YCCK).
bool requestRgbOutput(jpeg_decompress_struct& decompressor);

// Reads every scanline of a started decompressor through `rows`, one pointer
// per output row, top row first.
void readJpegScanlines(jpeg_decompress_struct& decompressor, JSAMPROW* rows);

// True when the bytes start with the start-of-image marker FF D8.
bool hasJpegSignature(const std::uint8_t* data, std::size_t size);

// The JPEG in memory as an RGB picture, bottom row first; CMYK and YCCK files
// too, their ink inverted when Adobe's marker says so. libjpeg's DCT scaling
// (1/2, 1/4, 1/8) gives the smallest picture whose longer side is still at
// least `minimumLongSide`; the full size when the file is no larger (or
// `minimumLongSide` is 0). "too large" when the picture at that scale passes
// 256 MiB, or when a file of several scans (progressive) would hold more
// than 640 MiB of coefficients. Other failure reasons: "not a JPEG file",
// "truncated", "corrupt data", "unsupported colour space", a 12-bit JPEG,
// more than 100 scans, "out of memory".
PictureResult decodeJpegMemory(const std::uint8_t* data, std::size_t size, std::int32_t minimumLongSide);
