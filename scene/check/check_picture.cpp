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
    // Where alpha was compared, a second row below shows it in grey (the
    // picture's rows go from the bottom: alpha's come first).
    const int rows = check.alphaCompared ? 2 : 1;
    picture->width = block.width * 3 + gap * 4;
    picture->height = block.height * rows + gap * (rows + 1);
    picture->channels = 3;
    picture->rowBytes = picture->width * 3;
    const auto size = static_cast<std::size_t>(picture->rowBytes) * static_cast<std::size_t>(picture->height);
    picture->pixels.reset(new (std::nothrow) std::uint8_t[size]);
    if (!picture->pixels) {
        return nullptr;
    }
    std::fill(picture->pixels.get(), picture->pixels.get() + size, background);
    for (std::int32_t row = 0; row < block.height; ++row) {
        for (std::int32_t column = 0; column < block.width; ++column) {
            const std::uint8_t* drawn = CheckFrames::pixel(frames.drawn, frames.width, block.x + column, block.y + row);
            const std::uint8_t* worked = CheckFrames::pixel(predicted, frames.width, block.x + column, block.y + row);
            for (int shown = 0; shown < rows; ++shown) {
                const std::size_t bottom = static_cast<std::size_t>(rows - 1 - shown) * (block.height + gap) + gap;
                std::uint8_t* out = picture->pixels.get() + (bottom + row) * picture->rowBytes;
                std::uint8_t* panels[3] = {out + (gap + column) * 3, out + (gap * 2 + block.width + column) * 3,
                                           out + (gap * 3 + block.width * 2 + column) * 3};
                for (int part = 0; part < 3; ++part) {
                    const int from = shown == 0 ? part : 3;
                    panels[0][part] = drawn[from];
                    panels[1][part] = worked[from];
                    panels[2][part] =
                        static_cast<std::uint8_t>(std::min(255, std::abs(drawn[from] - worked[from]) * differenceGain));
                }
            }
        }
    }
    return picture;
}
