// What the texture loaders share: the size check, the mipmapped upload and
// the message for a picture that could not be loaded.
#pragma once

#include "images/picture.h"
#include "platform/opengl.h"

#include <cstdint>

// True when a picture of this size can be made into a texture by this driver:
// both sides within its largest texture size, and a pixel buffer of sane size.
bool textureSizeSupported(std::int32_t width, std::int32_t height);

// Shows "Chyba načítania obrázka." captioned with the path.
void showImageLoadFailure(const char* path);

// What textures are clamped with at their edges, and the font's internal
// format: as the program always made them, or, in a build for OpenGL ES
// (WebGL), the nearest ES has, which lacks GL_CLAMP and takes only an
// internal format equal to the format.
#ifdef LAYERFOLD_ES_TEXTURES
inline constexpr GLint edgeClamp = GL_CLAMP_TO_EDGE;
inline constexpr GLint rgbInternalFormat = GL_RGB;
#else
inline constexpr GLint edgeClamp = GL_CLAMP;
inline constexpr GLint rgbInternalFormat = 3;
#endif

// Creates a texture name, binds it and sets the catalogue textures' clamping
// and filters.
GLuint createCatalogueTexture();

#ifndef LAYERFOLD_OWN_MIPMAPS
// Uploads tightly packed RGB rows, bottom row first, with all mipmap levels
// made by gluBuild2DMipmaps.
void uploadMipmappedRgb(std::int32_t width, std::int32_t height, const std::uint8_t* pixels);
#endif

// Uploads an RGB or RGBA picture with all mipmap levels: made by
// gluBuild2DMipmaps, or by uploadOwnMipmaps in a build with
// LAYERFOLD_OWN_MIPMAPS (one without GLU, as the browser's).
void uploadMipmappedPicture(const Picture& picture);

// Uploads the picture and every level below it to 1x1, each halved on the
// CPU (mipmap_levels.h), with glTexImage2D per level and unsized formats, as
// WebGL takes them. The levels are gluBuild2DMipmaps's byte for byte, but for
// RGB pictures 4 pixels wide, whose first halved level GLU misreads (see
// tests/display/mipmap_levels_test.cpp). A picture whose sides are not
// powers of two is first scaled to them by scaleToPowerOfTwo: to the sides
// GLU picks in every shape measured, but not with its filter; the shipped
// catalogue and the user's pictures, already scaled, never need it. Without
// memory for a level the texture keeps the levels made so far and samples
// only the first, so it stays complete; without memory to scale it stays
// empty.
void uploadOwnMipmaps(const Picture& picture);

// The driver's largest texture side (GL_MAX_TEXTURE_SIZE).
std::int32_t maximumTextureSide();

// Makes a mipmapped texture, clamped and filtered as the catalogue's, of a
// picture with power-of-two sides (as loadUserPicture gives), RGB or RGBA,
// and leaves it bound. Returns the new name.
GLuint createUserPictureTexture(const Picture& picture);

// Makes rows of any length read correctly: sets the unpack alignment to 1 for
// rows that are not a multiple of 4 bytes, and back to the default after.
class RowAlignment {
public:
    explicit RowAlignment(std::int32_t rowBytes);
    ~RowAlignment();
    RowAlignment(const RowAlignment&) = delete;
    RowAlignment& operator=(const RowAlignment&) = delete;

private:
    bool changed;
};
