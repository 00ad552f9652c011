// BMP files made into textures: the font's single-level texture and
// mipmapped catalogue textures.
#pragma once

#include "images/bmp_reader.h"
#include "platform/opengl.h"

#include <memory>

// The picture of the BMP file at `path`, or nothing. A missing file is left to
// the caller to report; the reader reports every other failure itself.
std::unique_ptr<Picture> loadBmpImage(const char* path);

// The font's texture: one level, linear filters, clamped. True with the new
// name in `texture`, or false after telling the user.
bool createFontTexture(const char* path, GLuint& texture);

// A mipmapped catalogue texture from a BMP file; results as createFontTexture.
bool createBmpTexture(const char* path, GLuint& texture);
