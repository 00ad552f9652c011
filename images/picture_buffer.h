// The pixel array of a new picture and the row table decoders write through.
#pragma once

#include "images/picture.h"

#include <cstdint>
#include <memory>

// Sets the picture's size and allocates its pixels and `rows`, one pointer per
// row in the order a file stores them (top row first). With `bottomFirst` the
// table's first row is the picture's last, so a decoder writing through it
// leaves the picture bottom row first. False, with nothing allocated, when
// memory runs out; the caller has checked the size.
bool allocatePictureRows(Picture& picture, std::int32_t width, std::int32_t height, std::int32_t channels,
                         bool bottomFirst, std::unique_ptr<std::uint8_t*[]>& rows);
