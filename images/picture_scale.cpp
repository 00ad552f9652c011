/*
 * Resizes pictures in two passes, first across and then down, with weights worked out once per
 * side. resamplePicture builds a filter for each axis, allocates the result and picks the
 * arithmetic by channel count; a shared loop then filters source rows into a small ring and sums
 * the ring's rows into each target row. The ring relies on the filter's window never moving
 * backwards. A failed allocation travels up as false until it becomes the out-of-memory result.
 */
#include "images/picture_scale.h"

#include "platform/reasons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Filter weights are fixed point: exact integer sums, and no floats per pixel.
constexpr int weightBits = 14;
constexpr std::int32_t weightOne = 1 << weightBits;

// For each target index along one side: the first source index and the weights
// of `taps` consecutive source indexes from there, summing to weightOne. The
// window always lies inside the source, so no read needs a bounds check.
struct AxisFilter {
    std::int32_t source = 0;
    std::int32_t taps = 0;
    std::unique_ptr<std::int32_t[]> first;
    std::unique_ptr<std::int32_t[]> weights;  // target count * taps
};

// Works out exact weights first, then rounds them to integers and puts the rounding error back.
// Equal sides take the interpolating branch, where each index gets its own source pixel at full
// weight.
bool makeFilter(std::int32_t source, std::int32_t target, AxisFilter& filter) {
    const double scale = static_cast<double>(source) / target;
    const bool shrinking = source > target;
    filter.source = source;
    // A span that starts mid-pixel can touch one pixel more than its rounded-up length: 5 to 2
    // gives a scale of 2.5 and 4 taps. A short source caps the window, so a side of 1 has a single
    // tap.
    filter.taps = std::min(source, shrinking ? static_cast<std::int32_t>(std::ceil(scale)) + 1 : 2);
    const std::size_t taps = static_cast<std::size_t>(filter.taps);
    const std::size_t count = static_cast<std::size_t>(target);
    filter.first.reset(new (std::nothrow) std::int32_t[count]);
    // Zeroed, because sliding a window back leaves its leading slots unwritten.
    filter.weights.reset(new (std::nothrow) std::int32_t[count * taps]());
    std::unique_ptr<double[]> exact(new (std::nothrow) double[taps]);
    if (!filter.first || !filter.weights || !exact) {
        return false;
    }
    for (std::int32_t index = 0; index < target; ++index) {
        std::fill(exact.get(), exact.get() + taps, 0.0);
        std::int32_t begin = 0;
        if (shrinking) {
            // The source span this target pixel covers, each source pixel weighted by its overlap.
            const double low = index * scale;
            const double high = std::min<double>(source, (index + 1) * scale);
            begin = static_cast<std::int32_t>(low);
            for (std::int32_t tap = 0; tap < filter.taps && begin + tap < source; ++tap) {
                // Negative for a tap wholly past `high`, and then counted as nothing. For 5 to 2,
                // index 0 covers 0 to 2.5: overlaps 1, 1, 0.5 and 0, so weights 0.4, 0.4, 0.2 and
                // 0.
                const double overlap = std::min<double>(high, begin + tap + 1) - std::max<double>(low, begin + tap);
                exact[static_cast<std::size_t>(tap)] = overlap > 0 ? overlap / scale : 0.0;
            }
        } else {
            // Pixel centres lie at half positions, hence the two halves. For 2 to 4 the centres
            // are -0.25, 0.25, 0.75 and 1.25: the middle two blend both pixels, the outer two are
            // clamped to the edge pixel.
            const double centre = (index + 0.5) * scale - 0.5;
            begin = static_cast<std::int32_t>(std::floor(centre));
            double fraction = centre - begin;
            if (begin < 0) {
                begin = 0;
                fraction = 0;
            } else if (begin >= source - 1) {
                begin = source - 1;
                fraction = 0;
            }
            exact[0] = 1 - fraction;
            if (taps > 1) {
                exact[1] = fraction;
            }
        }
        // Slid back from the far edge; the taps past it weigh nothing anyway.
        const std::int32_t first = std::min(begin, source - filter.taps);
        // For 5 to 2, index 1 begins at 2 but must start at 1 for four taps to fit, so its weights
        // move up one slot and slot 0 stays zero.
        const std::size_t shift = static_cast<std::size_t>(begin - first);
        filter.first[static_cast<std::size_t>(index)] = first;
        std::int32_t* weights = filter.weights.get() + static_cast<std::size_t>(index) * taps;
        // For weights 0.4, 0.4 and 0.2 the rounded values 6554, 6554 and 3277 make 16385, one too
        // many; the first of the equal largest gives it up and becomes 6553.
        std::int32_t total = 0;
        std::size_t largest = shift;
        for (std::size_t tap = 0; tap + shift < taps; ++tap) {
            const std::int32_t weight = static_cast<std::int32_t>(std::lround(exact[tap] * weightOne));
            weights[tap + shift] = weight;
            total += weight;
            if (weight > weights[largest]) {
                largest = tap + shift;
            }
        }
        // The rounding error goes to the largest weight, so a flat colour stays exact.
        weights[largest] += weightOne - total;
    }
    return true;
}

#if defined(__SSE2__)
// Copied with memcpy because the pixel may sit at any address. The fourth byte belongs to the next
// pixel, and the caller ignores its lane.
int fourBytes(const std::uint8_t* bytes) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
#endif

// Sums `count` weighted rows of `length` samples each.
template <typename Sample, typename Sum>
void accumulate(const Sample* const* rows, const Sum* weights, std::int32_t count, std::size_t length, Sum* sums) {
    std::fill(sums, sums + length, Sum{0});
    // Row by row, so that memory is read in order. The product is formed in Sum's width: with
    // premultiplied samples it can need 44 bits.
    for (std::int32_t tap = 0; tap < count; ++tap) {
        const Sample* row = rows[tap];
        const Sum weight = weights[tap];
        for (std::size_t at = 0; at < length; ++at) {
            sums[at] += weight * row[at];
        }
    }
}

// Without alpha: the horizontal pass keeps samples as 8.7 fixed point, so
// that they fit 16 signed bits and pairs of rows can be summed by one
// multiply-add; the vertical sums fit 32 bits (255·128 · 2^14 < 2^31).
template <int channelCount>
struct Plain {
    static constexpr int channels = channelCount;
    using Sample = std::int16_t;
    using Sum = std::int32_t;
    static constexpr int acrossShift = weightBits - 7;
    // A flat 200 traced: across, 200 * 16384 narrows to 25600; down, 25600 * 16384 shifted right
    // by 21 is 200 again.
    static constexpr int downShift = weightBits + 7;
    static constexpr Sum downRounding = Sum{1} << (downShift - 1);

    // Adds half of the last kept step before shifting, to round to nearest. A full 255 becomes 255
    // * 128 = 32640, which still fits a signed 16-bit sample.
    static Sample narrow(std::uint32_t sum) {
        return static_cast<Sample>((sum + (1u << (acrossShift - 1))) >> acrossShift);
    }

    // No clamp: the weights sum to weightOne, so the result is at most 255.
    static std::uint8_t toByte(Sum sum) { return static_cast<std::uint8_t>((sum + downRounding) >> downShift); }

    // Filters one source row. `weights` and `out` advance in the loop header, so the vector
    // branch's `continue` still moves them on.
    static void across(const std::uint8_t* source, const AxisFilter& filter, std::int32_t width, Sample* out) {
        const std::int32_t taps = filter.taps;
        const std::int32_t* weights = filter.weights.get();
        for (std::int32_t x = 0; x < width; ++x, weights += taps, out += channels) {
            const std::uint8_t* pixel = source + static_cast<std::size_t>(filter.first[static_cast<std::size_t>(x)]) * channels;
            if constexpr (channels == 3) {
#if defined(__SSE2__)
                // Two taps a multiply-add, each tap's pixel read as four bytes;
                // so only where the reads, the odd tap's pad included, stay in the row.
                if (filter.first[static_cast<std::size_t>(x)] + (taps + 1) / 2 * 2 < filter.source) {
                    // With 3 taps the loop reads four pixels and one byte of a fifth, so a window
                    // at 0 needs a source of at least 5; nearer the row's end the scalar code
                    // takes over.
                    const __m128i zero = _mm_setzero_si128();
                    // Starts from narrow's rounding term, so that both paths give the same
                    // samples.
                    __m128i sum = _mm_set1_epi32(1 << (acrossShift - 1));
                    for (std::int32_t tap = 0; tap < taps; tap += 2, pixel += 6) {
                        // An odd last tap is paired with a weight of 0, which cancels the extra
                        // pixel.
                        const std::uint32_t second = tap + 1 < taps ? static_cast<std::uint32_t>(weights[tap + 1]) : 0;
                        // The first weight goes in the low half of each lane, the second in the
                        // high half, to match samples interleaved as R0 R1 G0 G1 B0 B1. The
                        // multiply-add then gives R0 * w0 + R1 * w1 in the first lane.
                        const __m128i pair = _mm_set1_epi32(static_cast<int>(second << 16 | static_cast<std::uint32_t>(weights[tap])));
                        const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(fourBytes(pixel)), _mm_cvtsi32_si128(fourBytes(pixel + 3)));
                        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), pair));
                    }
                    sum = _mm_srli_epi32(sum, acrossShift);
                    // Each shifted sum fits the low half of its 32-bit lane, so the samples are
                    // words 0, 2 and 4; the fourth lane is not part of these pixels.
                    out[0] = static_cast<Sample>(_mm_cvtsi128_si32(sum));
                    out[1] = static_cast<Sample>(_mm_extract_epi16(sum, 2));
                    out[2] = static_cast<Sample>(_mm_extract_epi16(sum, 4));
                    continue;
                }
#endif
                // Spelt out, so that the sums stay in registers.
                std::uint32_t red = 0;
                std::uint32_t green = 0;
                std::uint32_t blue = 0;
                for (std::int32_t tap = 0; tap < taps; ++tap, pixel += 3) {
                    const std::uint32_t weight = static_cast<std::uint32_t>(weights[tap]);
                    red += weight * pixel[0];
                    green += weight * pixel[1];
                    blue += weight * pixel[2];
                }
                out[0] = narrow(red);
                out[1] = narrow(green);
                out[2] = narrow(blue);
            } else {
                std::uint32_t sum[channels] = {};
                for (std::int32_t tap = 0; tap < taps; ++tap, pixel += channels) {
                    const std::uint32_t weight = static_cast<std::uint32_t>(weights[tap]);
                    for (int channel = 0; channel < channels; ++channel) {
                        sum[channel] += weight * pixel[channel];
                    }
                }
                for (int channel = 0; channel < channels; ++channel) {
                    out[channel] = narrow(sum[channel]);
                }
            }
        }
    }

    // `count` rows with a nonzero weight each; `sums` is scratch of `length`.
    static void down(const Sample* const* rows, const Sum* weights, std::int32_t count, std::size_t length, Sum* sums,
                     std::uint8_t* out) {
        // Shared by both loops: the vector one leaves `at` on the first sample it did not write.
        // For 100 RGB pixels, 296 samples go by eights and the last 4 singly.
        std::size_t at = 0;
#if defined(__SSE2__)
        // Eight samples at a time, two rows a multiply-add; the scalar loop
        // below does the same arithmetic, so the results are identical.
        const std::size_t blocks = length / 8 * 8;
        const __m128i zero = _mm_setzero_si128();
        // An odd last row gets a partner of weight 0, and `load` supplies zeros for it instead of
        // reading past the row table.
        auto pairOf = [&](std::int32_t tap) {
            const Sum second = tap + 1 < count ? weights[tap + 1] : 0;
            return _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(second) << 16 | static_cast<std::uint32_t>(weights[tap])));
        };
        auto load = [&](std::int32_t tap, std::size_t from) {
            return tap < count ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[tap] + from)) : zero;
        };
        auto store = [&](__m128i low, __m128i high, std::size_t from) {
            const __m128i words = _mm_packs_epi32(_mm_srai_epi32(low, downShift), _mm_srai_epi32(high, downShift));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + from), _mm_packus_epi16(words, words));
        };
        const __m128i rounding = _mm_set1_epi32(downRounding);
        // One or two rows need a single multiply-add per block, so `sums` is not used. That covers
        // every enlarging filter, which has at most two taps.
        if (count <= 2) {
            const __m128i pair = pairOf(0);
            for (; at < blocks; at += 8) {
                const __m128i first = load(0, at);
                const __m128i second = load(1, at);
                const __m128i low = _mm_add_epi32(rounding, _mm_madd_epi16(_mm_unpacklo_epi16(first, second), pair));
                const __m128i high = _mm_add_epi32(rounding, _mm_madd_epi16(_mm_unpackhi_epi16(first, second), pair));
                store(low, high, at);
            }
        } else {
            // More rows are taken pair by pair over the whole width, with partial sums kept in
            // `sums`. The first pair starts from the rounding term, which also discards what the
            // previous target row left there.
            for (std::int32_t tap = 0; tap < count; tap += 2) {
                const __m128i pair = pairOf(tap);
                for (std::size_t from = 0; from < blocks; from += 8) {
                    const __m128i first = load(tap, from);
                    const __m128i second = load(tap + 1, from);
                    __m128i* sum = reinterpret_cast<__m128i*>(sums + from);
                    const __m128i low = tap == 0 ? rounding : _mm_loadu_si128(sum);
                    const __m128i high = tap == 0 ? rounding : _mm_loadu_si128(sum + 1);
                    _mm_storeu_si128(sum, _mm_add_epi32(low, _mm_madd_epi16(_mm_unpacklo_epi16(first, second), pair)));
                    _mm_storeu_si128(sum + 1, _mm_add_epi32(high, _mm_madd_epi16(_mm_unpackhi_epi16(first, second), pair)));
                }
            }
            for (; at < blocks; at += 8) {
                const __m128i* sum = reinterpret_cast<const __m128i*>(sums + at);
                store(_mm_loadu_si128(sum), _mm_loadu_si128(sum + 1), at);
            }
        }
#else
        static_cast<void>(sums);
#endif
        for (; at < length; ++at) {
            Sum sum = 0;
            for (std::int32_t tap = 0; tap < count; ++tap) {
                sum += weights[tap] * rows[tap][at];
            }
            out[at] = toByte(sum);
        }
    }
};

// With alpha, filtered premultiplied and exactly: the horizontal sums of
// colour·alpha (at most 2^14 · 255 · 255 < 2^30) are kept whole, and the
// vertical ones need 64 bits. So a faint pixel still gives its colour.
struct Premultiplied {
    static constexpr int channels = 4;
    using Sample = std::uint32_t;
    using Sum = std::uint64_t;

    // Keeps weight * alpha * colour unrounded, unlike Plain. Slot 3 holds the weighted alpha
    // alone, the divisor that the vertical pass needs to undo the multiplication.
    static void across(const std::uint8_t* source, const AxisFilter& filter, std::int32_t width, Sample* out) {
        const std::int32_t taps = filter.taps;
        const std::int32_t* weights = filter.weights.get();
        for (std::int32_t x = 0; x < width; ++x, weights += taps, out += channels) {
            const std::uint8_t* pixel = source + static_cast<std::size_t>(filter.first[static_cast<std::size_t>(x)]) * channels;
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            std::uint32_t coverage = 0;
            for (std::int32_t tap = 0; tap < taps; ++tap, pixel += channels) {
                const std::uint32_t weight = static_cast<std::uint32_t>(weights[tap]) * pixel[3];
                red += weight * pixel[0];
                green += weight * pixel[1];
                blue += weight * pixel[2];
                coverage += weight;
            }
            out[0] = red;
            out[1] = green;
            out[2] = blue;
            out[3] = coverage;
        }
    }

    // Colour sums and coverage carry the same weights, so their quotient needs no shift; only
    // alpha is scaled back. An opaque red pixel and a clear one, weighted half each, give coverage
    // 255 * 2^27 and red 255 * 255 * 2^27: red stays 255 while alpha becomes 128.
    static void down(const Sample* const* rows, const Sum* weights, std::int32_t count, std::size_t length, Sum* sums,
                     std::uint8_t* out) {
        constexpr int shift = 2 * weightBits;
        accumulate(rows, weights, count, length, sums);
        for (std::size_t at = 0; at < length; at += channels) {
            const Sum coverage = sums[at + 3];
            // Back from premultiplied: the colour is the alpha-weighted mean.
            const double undo = coverage > 0 ? 1.0 / static_cast<double>(coverage) : 0.0;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // The added 0.5 turns truncation into rounding, and the minimum holds 255.5 down
                // to 255. With no coverage `undo` is 0 and so is the colour.
                out[at + channel] = static_cast<std::uint8_t>(std::min(255.0, static_cast<double>(sums[at + channel]) * undo + 0.5));
            }
            out[at + 3] = static_cast<std::uint8_t>(std::min<Sum>(255, (coverage + (Sum{1} << (shift - 1))) >> shift));
        }
    }
};

// Separable: each source row is filtered across once, into a ring of the last
// `down.taps` filtered rows, from which every target row is summed down.
template <typename Pass>
bool resample(const Picture& picture, const AxisFilter& across, const AxisFilter& down, Picture& scaled) {
    using Sample = typename Pass::Sample;
    using Sum = typename Pass::Sum;
    const std::size_t rowLength = static_cast<std::size_t>(scaled.width) * Pass::channels;
    const std::size_t ringRows = static_cast<std::size_t>(down.taps);
    std::unique_ptr<Sample[]> ring(new (std::nothrow) Sample[ringRows * rowLength]);
    std::unique_ptr<Sum[]> sums(new (std::nothrow) Sum[rowLength]);
    std::unique_ptr<const Sample*[]> rows(new (std::nothrow) const Sample*[ringRows]);
    std::unique_ptr<Sum[]> weights(new (std::nothrow) Sum[ringRows]);
    if (!ring || !sums || !rows || !weights) {
        return false;
    }
    std::int32_t filtered = 0;  // source rows before this one are in the ring, or no longer needed
    for (std::int32_t y = 0; y < scaled.height; ++y) {
        const std::int32_t firstRow = down.first[static_cast<std::size_t>(y)];
        // Never moves backwards, so a row is not filtered twice though neighbouring windows
        // overlap.
        filtered = std::max(filtered, firstRow);
        // Row r goes to slot r % ringRows, so the consecutive rows of a window never share a slot.
        // For 5 rows to 2, with four taps, the first target row loads rows 0 to 3; the second
        // starts at row 1 and loads only row 4, over row 0.
        for (; filtered < firstRow + down.taps; ++filtered) {
            const std::uint8_t* source = picture.pixels.get() + static_cast<std::size_t>(filtered) * static_cast<std::size_t>(picture.rowBytes);
            Pass::across(source, across, scaled.width, ring.get() + static_cast<std::size_t>(filtered) % ringRows * rowLength);
        }
        const std::int32_t* rowWeights = down.weights.get() + static_cast<std::size_t>(y) * ringRows;
        std::int32_t count = 0;
        for (std::int32_t tap = 0; tap < down.taps; ++tap) {
            // Rows of weight 0 are left out to spare the vertical pass: halving 4 rows to 2 has
            // three taps but only two that count. The weights sum to weightOne, so at least one
            // row remains.
            if (rowWeights[tap] != 0) {
                rows[static_cast<std::size_t>(count)] = ring.get() + static_cast<std::size_t>(firstRow + tap) % ringRows * rowLength;
                weights[static_cast<std::size_t>(count)] = static_cast<Sum>(rowWeights[tap]);
                ++count;
            }
        }
        Pass::down(rows.get(), weights.get(), count, rowLength, sums.get(),
                   scaled.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.rowBytes));
    }
    return true;
}

}  // namespace
// A `maxSide` below 2 gives 1, 700 gives 512, and 4096 gives 1024 because of the fixed cap.
std::int32_t powerOfTwoLimit(std::int32_t maxSide) {
    const std::int32_t bound = std::min(pictureSideLimit, maxSide);
    std::int32_t limit = 1;
    while (limit * 2 <= bound) {
        limit *= 2;
    }
    return limit;
}

std::int32_t powerOfTwoSide(std::int32_t side, std::int32_t limit) {
    // 64 bits, because for a side of 2^30 or more the doubled value no longer fits 32 signed bits.
    std::int64_t below = 1;
    while (below * 2 <= side) {
        below *= 2;
    }
    // Past below·√2 the next power is nearer by ratio.
    const std::int64_t nearest = std::int64_t{side} * side > 2 * below * below ? below * 2 : below;
    // Comparing squares avoids a root: 45 gives 2025 against 2048 and stays at 32, while 46 gives
    // 2116 and goes to 64. The limit comes last, so 1500 under 1024 becomes 2048 and then 1024.
    return static_cast<std::int32_t>(std::min<std::int64_t>(nearest, limit));
}

// On an early return the smart pointers free whatever was allocated. `width` and `height` must be
// positive, since makeFilter divides by them and sizes its arrays from them.
PictureResult resamplePicture(const Picture& picture, std::int32_t width, std::int32_t height) {
    const std::int32_t channels = picture.channels;
    AxisFilter across;
    AxisFilter down;
    auto scaled = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!scaled || !makeFilter(picture.width, width, across) || !makeFilter(picture.height, height, down)) {
        return reason::outOfMemory;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    scaled->pixels.reset(new (std::nothrow) std::uint8_t[rowBytes * static_cast<std::size_t>(height)]);
    if (!scaled->pixels) {
        return reason::outOfMemory;
    }
    scaled->width = width;
    scaled->height = height;
    scaled->channels = channels;
    scaled->rowBytes = static_cast<std::int32_t>(rowBytes);
    bool done = false;
    // The channel count becomes a compile-time constant, so the inner loops know their length.
    // Only four channels are treated as carrying alpha; with two, each is filtered by itself.
    switch (channels) {
    case 1:
        done = resample<Plain<1>>(picture, across, down, *scaled);
        break;
    case 2:
        done = resample<Plain<2>>(picture, across, down, *scaled);
        break;
    case 4:
        done = resample<Premultiplied>(picture, across, down, *scaled);
        break;
    default:
        done = resample<Plain<3>>(picture, across, down, *scaled);
        break;
    }
    if (!done) {
        return reason::outOfMemory;
    }
    return PictureResult(std::move(scaled));
}

// Each side is rounded by itself, so the proportions can change: 1000 x 300 with a `maxSide` of
// 2048 becomes 1024 x 256.
PictureResult scaleToPowerOfTwo(const Picture& picture, std::int32_t maxSide) {
    const std::int32_t limit = powerOfTwoLimit(maxSide);
    return resamplePicture(picture, powerOfTwoSide(picture.width, limit), powerOfTwoSide(picture.height, limit));
}
