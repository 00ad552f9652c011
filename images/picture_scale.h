// Resizing pictures on the CPU, to the power-of-two sides that OpenGL 1.x
// textures need. No GL: the driver's largest texture size comes in as a number.
#pragma once

#include "images/decode_result.h"

#include <cstdint>

// The largest side a scaled picture gets, whatever the driver allows.
inline constexpr std::int32_t pictureSideLimit = 1024;

// The largest power of two that is at most both pictureSideLimit and
// `maxSide` (at least 1).
std::int32_t powerOfTwoLimit(std::int32_t maxSide);

// The power of two nearest to `side` by ratio (3 → 4, 40 → 32, 1000 → 1024),
// at most `limit`, which is a power of two. `side` is at least 1.
std::int32_t powerOfTwoSide(std::int32_t side, std::int32_t limit);

// The picture resampled to `width` × `height`, keeping its channels: an area
// average along a side that shrinks, linear interpolation along one that
// grows. RGBA is filtered with premultiplied alpha, so fully transparent
// pixels lend no colour to their neighbours. Fails only for lack of memory.
PictureResult resamplePicture(const Picture& picture, std::int32_t width, std::int32_t height);

// The picture resampled to powerOfTwoSide of each side under powerOfTwoLimit(maxSide).
PictureResult scaleToPowerOfTwo(const Picture& picture, std::int32_t maxSide);
