// The pictures the user brings (dropped on the window or named on the command
// line): read from a file, decoded by what the bytes are (PNG, JPEG or BMP,
// whatever the extension says), scaled to power-of-two sides and made into a
// texture (createUserPictureTexture in texture_upload.h). A bad file gives a reason,
// never an end of the program. The code here needs no GL, so it is tested without a display.
#pragma once

#include "images/decode_result.h"
// maximumTextureSide() for `maxSide`, and createUserPictureTexture for the result.
#include "images/texture_upload.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Files larger than this are refused before they are read.
inline constexpr std::uint64_t userPictureMaxFileBytes = std::uint64_t{256} * 1024 * 1024;

// Decodes the bytes by their content: the PNG signature, the JPEG start of
// image (FF D8) or "BM". A JPEG comes at the smallest DCT scale whose longer
// side is at least `minimumLongSide`. The picture is at its decoded size.
PictureResult decodeUserPicture(const std::uint8_t* data, std::size_t size, std::int32_t minimumLongSide);

// Reads the file at `pathUtf8`, decodes it and scales it to power-of-two sides
// of at most 1024 and `maxSide` (maximumTextureSide(), the driver's GL_MAX_TEXTURE_SIZE). RGBA when
// the file has transparency, RGB otherwise; bottom row first.
PictureResult loadUserPicture(const std::string& pathUtf8, std::int32_t maxSide);
