// JPEG files made into mipmapped textures: decoded with libjpeg, flipped so
// the bottom row comes first, all levels built with GLU.
#pragma once

#include "images/picture.h"
#include "platform/opengl.h"
#include "platform/win32.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

// Copies `height` rows of `rowBytes` bytes from `source` into `target` in the
// opposite order.
void flipRows(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes, std::size_t height);

// Decodes from a decompressor whose data source is set, top row first.
// Grayscale files are converted to RGB; files that cannot become RGB, or that
// are too large for a texture, are refused with false before any pixel is read.
bool decodeJpeg(jpeg_decompress_struct& decompressor, Picture& image);

// Decodes the open JPEG file, top row first; nothing when decodeJpeg refuses it.
std::unique_ptr<Picture> decodeJpegFile(std::FILE* file);

// Puts the picture's rows in the opposite order, in a new buffer; false when
// no buffer can be had.
bool flipImage(Picture& image);

// The picture of the JPEG file at `path`, bottom row first, or nothing. A
// missing file is reported in a box of its own, owned by `owner`; a file that libjpeg cannot
// decode ends the process with libjpeg's message on standard error.
std::unique_ptr<Picture> loadJpegImage(const char* path, HWND owner);

// Makes a mipmapped texture of the JPEG file at `path`. True with the new name
// in `texture`, or false after telling the user; `texture` is then untouched.
bool createJpegTexture(const char* path, GLuint& texture, HWND owner);
