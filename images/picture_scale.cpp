#include "images/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace {

// For each target index along one side: the first source index and the weights
// of `taps` consecutive source indexes from there (zero past the ones used).
struct AxisFilter {
    std::int32_t taps = 0;
    std::unique_ptr<std::int32_t[]> first;
    std::unique_ptr<float[]> weights;  // target count * taps
};

bool makeFilter(std::int32_t source, std::int32_t target, AxisFilter& filter) {
    const double scale = static_cast<double>(source) / target;
    const bool shrinking = source > target;
    filter.taps = shrinking ? static_cast<std::int32_t>(std::ceil(scale)) + 1 : 2;
    const std::size_t count = static_cast<std::size_t>(target);
    filter.first.reset(new (std::nothrow) std::int32_t[count]);
    filter.weights.reset(new (std::nothrow) float[count * static_cast<std::size_t>(filter.taps)]());
    if (!filter.first || !filter.weights) {
        return false;
    }
    for (std::int32_t index = 0; index < target; ++index) {
        float* weights = filter.weights.get() + static_cast<std::size_t>(index) * static_cast<std::size_t>(filter.taps);
        if (shrinking) {
            // The source span this target pixel covers, each source pixel weighted by its overlap.
            const double low = index * scale;
            const double high = std::min<double>(source, (index + 1) * scale);
            const std::int32_t begin = static_cast<std::int32_t>(low);
            filter.first[static_cast<std::size_t>(index)] = begin;
            for (std::int32_t tap = 0; tap < filter.taps && begin + tap < source; ++tap) {
                const double overlap = std::min<double>(high, begin + tap + 1) - std::max<double>(low, begin + tap);
                weights[tap] = overlap > 0 ? static_cast<float>(overlap / scale) : 0.0f;
            }
        } else {
            const double centre = (index + 0.5) * scale - 0.5;
            std::int32_t begin = static_cast<std::int32_t>(std::floor(centre));
            double fraction = centre - begin;
            if (begin < 0) {
                begin = 0;
                fraction = 0;
            } else if (begin >= source - 1) {
                begin = source - 1;
                fraction = 0;
            }
            filter.first[static_cast<std::size_t>(index)] = begin;
            weights[0] = static_cast<float>(1 - fraction);
            weights[1] = static_cast<float>(fraction);
        }
    }
    return true;
}

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

std::int32_t powerOfTwoLimit(std::int32_t maxSide) {
    const std::int32_t bound = std::min(pictureSideLimit, maxSide);
    std::int32_t limit = 1;
    while (limit * 2 <= bound) {
        limit *= 2;
    }
    return limit;
}

std::int32_t powerOfTwoSide(std::int32_t side, std::int32_t limit) {
    std::int64_t below = 1;
    while (below * 2 <= side) {
        below *= 2;
    }
    // Past below·√2 the next power is nearer by ratio.
    const std::int64_t nearest = std::int64_t{side} * side > 2 * below * below ? below * 2 : below;
    return static_cast<std::int32_t>(std::min<std::int64_t>(nearest, limit));
}

DecodeResult resamplePicture(const Picture& picture, std::int32_t width, std::int32_t height) {
    const std::int32_t channels = picture.channels;
    const std::size_t step = static_cast<std::size_t>(channels);
    const bool alpha = channels == 4;
    AxisFilter across;
    AxisFilter down;
    // One target row at the source width, premultiplied: the vertical pass
    // streams into it, so memory stays one row whatever the source height.
    const std::size_t lineCount = static_cast<std::size_t>(picture.width) * step;
    std::unique_ptr<float[]> line(new (std::nothrow) float[lineCount]);
    auto scaled = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!line || !scaled || !makeFilter(picture.width, width, across) || !makeFilter(picture.height, height, down)) {
        return DecodeResult::failure(decode_reason::outOfMemory);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * step;
    scaled->pixels.reset(new (std::nothrow) std::uint8_t[rowBytes * static_cast<std::size_t>(height)]);
    if (!scaled->pixels) {
        return DecodeResult::failure(decode_reason::outOfMemory);
    }

    for (std::int32_t y = 0; y < height; ++y) {
        std::fill(line.get(), line.get() + lineCount, 0.0f);
        const std::int32_t firstRow = down.first[static_cast<std::size_t>(y)];
        const float* rowWeights = down.weights.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(down.taps);
        for (std::int32_t tap = 0; tap < down.taps && firstRow + tap < picture.height; ++tap) {
            const float weight = rowWeights[tap];
            if (weight == 0.0f) {
                continue;
            }
            const std::uint8_t* pixel =
                picture.pixels.get() + static_cast<std::size_t>(firstRow + tap) * static_cast<std::size_t>(picture.rowBytes);
            for (float* sample = line.get(); sample != line.get() + lineCount; sample += step, pixel += step) {
                const float colourWeight = alpha ? weight * (pixel[3] / 255.0f) : weight;
                sample[0] += colourWeight * pixel[0];
                sample[1] += colourWeight * pixel[1];
                sample[2] += colourWeight * pixel[2];
                if (alpha) {
                    sample[3] += weight * pixel[3];
                }
            }
        }
        std::uint8_t* out = scaled->pixels.get() + static_cast<std::size_t>(y) * rowBytes;
        for (std::int32_t x = 0; x < width; ++x, out += step) {
            const std::int32_t first = across.first[static_cast<std::size_t>(x)];
            const float* weights = across.weights.get() + static_cast<std::size_t>(x) * static_cast<std::size_t>(across.taps);
            float sum[4] = {0, 0, 0, 0};
            for (std::int32_t tap = 0; tap < across.taps && first + tap < picture.width; ++tap) {
                const float* sample = line.get() + static_cast<std::size_t>(first + tap) * step;
                for (std::size_t channel = 0; channel < step; ++channel) {
                    sum[channel] += weights[tap] * sample[channel];
                }
            }
            // Back from premultiplied: the colour is the alpha-weighted mean.
            const float coverage = alpha ? sum[3] / 255.0f : 1.0f;
            const float undo = coverage > 0 ? 1.0f / coverage : 0.0f;
            out[0] = toByte(sum[0] * undo);
            out[1] = toByte(sum[1] * undo);
            out[2] = toByte(sum[2] * undo);
            if (alpha) {
                out[3] = toByte(sum[3]);
            }
        }
    }
    scaled->width = width;
    scaled->height = height;
    scaled->channels = channels;
    scaled->rowBytes = static_cast<std::int32_t>(rowBytes);
    DecodeResult result;
    result.picture = std::move(scaled);
    return result;
}

DecodeResult scaleToPowerOfTwo(const Picture& picture, std::int32_t maxSide) {
    const std::int32_t limit = powerOfTwoLimit(maxSide);
    return resamplePicture(picture, powerOfTwoSide(picture.width, limit), powerOfTwoSide(picture.height, limit));
}
