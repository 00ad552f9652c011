/*
 * Makes the two textures and the probe points for testing texture combine functions. designedBlock
 * solves each function backwards for its inputs, and combineBlockPicture paints one of the two
 * inputs into the block of that column and row. combineBlockProbes maps the same block to pixels
 * of the square on screen, so both must use the same block sizes. insideCombineRange then checks
 * that a colour stayed off the clamps.
 */
#include "support/combine_blocks.h"

#include "scene/equations/texture_combine.h"
#include "scene/view_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// 8 x 4 blocks of 32 x 64 texels (the fourth row of blocks is unused).
constexpr int textureSide = 256;
constexpr int blockWidth = 32;
constexpr int blockHeight = 64;

struct BlockValues {
    float previous[3];  // Ct0; with a white fragment, C0
    float texel[3];     // Ct1
};

// The function's value at each block is 0.5 / scale.
BlockValues designedBlock(int column, int row) {
    const float scale = combineScales[row];
    const float f = 0.5f / scale;
    const auto same = [](float previous, float texel) {
        return BlockValues{{previous, previous, previous}, {texel, texel, texel}};
    };
    switch (combineFunctionTable[column].value) {
    case GL_REPLACE: return same(f, 0.6f);
    case GL_MODULATE: return same(0.8f, f / 0.8f);
    case GL_ADD: return same(0.6f * f, 0.4f * f);
    // ADD_SIGNED takes 0.5 off the sum: for f = 0.25 both inputs are 0.375, and 0.75 - 0.5 gives
    // 0.25 again.
    case GL_ADD_SIGNED_ARB: return same((0.5f + f) / 2.0f, (0.5f + f) / 2.0f);
    case GL_INTERPOLATE_ARB: {
        const float alpha = combineBlocksInterpolateAlpha;
        const float previous = 1.2f * f;
        // Solves alpha * previous + (1 - alpha) * texel = f for the texel. With f = 0.5 and alpha
        // 0.25, previous is 0.6 and the texel about 0.467, so 0.15 + 0.35 = 0.5. An alpha of 1
        // would divide by zero.
        return same(previous, (f - alpha * previous) / (1.0f - alpha));
    }
    case GL_SUBTRACT_ARB: return same(0.2f + f, 0.2f);
    default: break;
    }
    // 4 * dot(C0 - 0.5, Ct1 - 0.5), with C0 - 0.5 = (0.3, 0.25, 0.35) and Ct1 - 0.5 alike in each channel.
    const float texel = 0.5f + f / (4.0f * 0.9f);
    // The three offsets add up to 0.9, hence the divisor above. For f = 0.5 the texel is about
    // 0.639, and 4 * 0.9 * 0.139 comes back to 0.5.
    return {{0.8f, 0.75f, 0.85f}, {texel, texel, texel}};
}

}  // namespace

std::unique_ptr<Picture> combineBlockPicture(bool previous) {
    auto picture = std::make_unique<Picture>();
    picture->width = picture->height = textureSide;
    picture->channels = 3;
    picture->rowBytes = textureSide * 3;
    picture->pixels.reset(new std::uint8_t[static_cast<std::size_t>(picture->rowBytes) * textureSide]);
    for (int y = 0; y < textureSide; ++y) {
        for (int x = 0; x < textureSide; ++x) {
            const int column = x / blockWidth;
            // Texel rows below the last scale's block repeat that scale, which keeps the index
            // into combineScales in range.
            const int row = std::min(y / blockHeight, combineScaleCount - 1);
            const BlockValues block = designedBlock(column, row);
            const float* base = previous ? block.previous : block.texel;
            // Runs from -0.5 to just under 0.5 across the block, so the middle keeps the designed
            // value and the edges are off by at most 0.015.
            const float across = static_cast<float>(x % blockWidth) / blockWidth - 0.5f;
            const float up = static_cast<float>(y % blockHeight) / blockHeight - 0.5f;
            const float drift[3] = {0.03f * across, 0.03f * up, -0.03f * across};
            for (int channel = 0; channel < 3; ++channel) {
                const float value = std::clamp(base[channel] + drift[channel], 0.0f, 1.0f);
                picture->pixels[static_cast<std::size_t>(y) * picture->rowBytes + x * 3 + channel] =
                    static_cast<std::uint8_t>(std::lround(value * 255.0f));
            }
        }
    }
    return picture;
}

std::vector<CombineProbe> combineBlockProbes(int row, int column) {
    const SquarePlace place = combineSquarePlace(row, column);
    // The block's middle as a fraction of the texture, scaled to the square: column 3 has its
    // middle at texel 112 of 256, which is 0.4375 of the side.
    const float middleX = place.x + place.side * (column * blockWidth + blockWidth / 2.0f) / textureSide;
    const float middleY = place.y + place.side * (row * blockHeight + blockHeight / 2.0f) / textureSide;
    return {{static_cast<int>(middleX) - 2, static_cast<int>(middleY) - 3},
            {static_cast<int>(middleX) + 2, static_cast<int>(middleY) + 3}};
}

::testing::AssertionResult insideCombineRange(const char* what, const Colour& colour) {
    for (const float channel : {colour.red, colour.green, colour.blue}) {
        if (channel <= 0.05f || channel >= 0.95f) {
            return ::testing::AssertionFailure()
                   << what << " (" << colour.red * 255 << ", " << colour.green * 255 << ", " << colour.blue * 255
                   << ") is at or near a clamp: the fixture does not reach inside the function's range";
        }
    }
    return ::testing::AssertionSuccess();
}
