/*
 * Averages neighbouring samples of one picture into a new one of half the size. The size test
 * doubles as the precondition of the halving, which asserts it before allocating anything. One
 * loop serves every shape: two byte steps, either of which may be zero, say where a pixel's
 * neighbours lie and which of the two averages applies. A chain of levels comes from feeding each
 * result back in, stopping at 1x1.
 */
#include "images/mipmap_levels.h"

#include "platform/programmer_error.h"
#include "platform/reasons.h"

#include <new>

namespace {

// Subtracting 1 flips the lowest set bit and those below it, so a single-bit number gives 0: 64 &
// 63 is 0, but 48 & 47 is 32. Zero would pass too, hence the sign test.
bool isPowerOfTwo(std::int32_t side) { return side > 0 && (side & (side - 1)) == 0; }

std::uint8_t blockAverage(unsigned a, unsigned b, unsigned c, unsigned d) {
    // Adding half the divisor rounds to nearest: samples 1, 1, 0, 0 give 4 / 4 = 1.
    return static_cast<std::uint8_t>((a + b + c + d + 2) / 4);
}

std::uint8_t pairAverage(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a + b) / 2); }

}  // namespace

bool hasPowerOfTwoSides(const Picture& picture) { return isPowerOfTwo(picture.width) && isPowerOfTwo(picture.height); }

PictureResult halvedPicture(const Picture& picture) {
    LAYERFOLD_ASSERT(hasPowerOfTwoSides(picture) && picture.width * picture.height > 1,
                     "a level halved from a picture without power-of-two sides, or from 1x1");
    auto halved = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!halved) {
        return reason::outOfMemory;
    }
    const std::int32_t channels = picture.channels;
    halved->channels = channels;
    halved->width = picture.width > 1 ? picture.width / 2 : 1;
    halved->height = picture.height > 1 ? picture.height / 2 : 1;
    halved->rowBytes = halved->width * channels;
    halved->pixels.reset(new (std::nothrow)
                             std::uint8_t[static_cast<std::size_t>(halved->rowBytes) * halved->height]);
    if (!halved->pixels) {
        return reason::outOfMemory;
    }
    // Along a side of 1 the second sample of a pair lies beside the first in
    // the other direction: the next pixel of the row, or the next row.
    const std::size_t stepX = picture.width > 1 ? static_cast<std::size_t>(channels) : 0;
    const std::size_t stepY = picture.height > 1 ? static_cast<std::size_t>(picture.rowBytes) : 0;
    const std::uint8_t* source = picture.pixels.get();
    std::uint8_t* target = halved->pixels.get();
    for (std::int32_t y = 0; y < halved->height; ++y) {
        const std::uint8_t* row = source + static_cast<std::size_t>(y) * 2 * stepY;
        for (std::int32_t x = 0; x < halved->width; ++x) {
            const std::uint8_t* sample = row + static_cast<std::size_t>(x) * 2 * stepX;
            for (std::int32_t channel = 0; channel < channels; ++channel, ++sample) {
                // Both steps nonzero means a full 2x2 block; the assertion rules out both being
                // zero.
                if (stepX != 0 && stepY != 0) {
                    *target++ = blockAverage(sample[0], sample[stepX], sample[stepY], sample[stepX + stepY]);
                } else {
                    *target++ = pairAverage(sample[0], sample[stepX + stepY]);
                }
            }
        }
    }
    return PictureResult(std::move(halved));
}
