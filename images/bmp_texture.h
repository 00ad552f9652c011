// BMP files made into textures: the font's single-level texture and
// mipmapped catalogue textures.
#pragma once

#include "platform/bmp_reader.h"
#include "platform/opengl.h"

#include <memory>

// The picture of the BMP file at `path`, or nothing. A missing file is left to
// the caller to report; the reader reports every other failure itself.
std::unique_ptr<BmpImage> loadBmpImage(const char* path);

// The font's texture: one level, linear filters, clamped. Returns 1 and the
// new name in `texture`, or 0 after telling the user.
int createFontTexture(const char* path, GLuint& texture);

// A mipmapped catalogue texture from a BMP file; results as createFontTexture.
int createBmpTexture(const char* path, GLuint& texture);
