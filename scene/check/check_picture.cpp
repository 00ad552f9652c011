/*
 * Copies one square's block of pixels out of two frame-sized RGBA buffers into a new RGB picture
 * of three panels, left to right: drawn, predicted, and their absolute difference times
 * differenceGain. Rows keep the frame's order, lowest first, and alpha is dropped.
 */
#include "scene/check/check_picture.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr int gap = 4;
constexpr std::uint8_t background = 48;

}  // namespace

std::unique_ptr<Picture> squarePicture(const SquareCheck& check, const CheckFrames& frames,
                                       const std::vector<std::uint8_t>& predicted) {
    const PixelBlock& block = check.block;
    auto picture = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!picture) {
        return nullptr;
    }
    // Three panels and four gaps across: a block 100 pixels wide gives 316 pixels, or 948 bytes a
    // row.
    picture->width = block.width * 3 + gap * 4;
    picture->height = block.height + gap * 2;
    picture->channels = 3;
    picture->rowBytes = picture->width * 3;
    const auto size = static_cast<std::size_t>(picture->rowBytes) * static_cast<std::size_t>(picture->height);
    picture->pixels.reset(new (std::nothrow) std::uint8_t[size]);
    // Returning here also frees the Picture, so a caller gets a whole picture or none.
    if (!picture->pixels) {
        return nullptr;
    }
    std::fill(picture->pixels.get(), picture->pixels.get() + size, background);
    for (std::int32_t row = 0; row < block.height; ++row) {
        for (std::int32_t column = 0; column < block.width; ++column) {
            // Both buffers span the whole frame, so both are read at the block's offset with the
            // frame's width.
            const std::uint8_t* drawn = CheckFrames::pixel(frames.drawn, frames.width, block.x + column, block.y + row);
            const std::uint8_t* worked = CheckFrames::pixel(predicted, frames.width, block.x + column, block.y + row);
            std::uint8_t* out = picture->pixels.get() + static_cast<std::size_t>(row + gap) * picture->rowBytes;
            std::uint8_t* panels[3] = {out + (gap + column) * 3, out + (gap * 2 + block.width + column) * 3,
                                       out + (gap * 3 + block.width * 2 + column) * 3};
            for (int part = 0; part < 3; ++part) {
                panels[0][part] = drawn[part];
                panels[1][part] = worked[part];
                // A difference of 15 shows as 240; 16 would be 256 and wrap to black in a byte,
                // hence the cap at 255.
                panels[2][part] =
                    static_cast<std::uint8_t>(std::min(255, std::abs(drawn[part] - worked[part]) * differenceGain));
            }
        }
    }
    return picture;
}
