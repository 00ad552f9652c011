/*
 * Produces repeatable pseudo-random patterns from integer hashes, with no stored state: equal
 * arguments give equal results. Lattice coordinates are wrapped to a period before hashing, which
 * makes the patterns tile. The smooth noise blends gradients at four cell corners, and the layered
 * versions sum it at doubling frequencies. The cellular version instead measures distances to one
 * hashed point per cell.
 */
#include "noise.h"

#include <cmath>

namespace {

// Each step is reversible, so different inputs give different outputs. Zero maps to zero, which is
// why hashInts adds a constant to the seed.
std::uint32_t mixBits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The % operator keeps the sign of the value: -1 with period 8 gives -1, corrected to 7. The
// period must be positive.
int wrap(int value, int period) {
    const int r = value % period;
    return r < 0 ? r + period : r;
}

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without visible creases.
double quinticFade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Eight unit directions: enough variety for gradient noise without trig.
constexpr double diagonal = 0.70710678118654752;
constexpr double gradientX[8] = {1.0, -1.0, 0.0, 0.0, diagonal, -diagonal, diagonal, -diagonal};
constexpr double gradientY[8] = {0.0, 0.0, 1.0, -1.0, diagonal, diagonal, -diagonal, -diagonal};

// The low three hash bits choose one of the eight directions; the dot product with the offset from
// the corner is that corner's share.
double cornerContribution(int cellX, int cellY, double dx, double dy, std::uint32_t seed) {
    const std::uint32_t which = hashInts(cellX, cellY, seed) & 7u;
    return gradientX[which] * dx + gradientY[which] * dy;
}

}  // namespace

std::uint32_t hashInts(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = mixBits(seed * 0x9E3779B9u + 0x632BE5ABu);
    // The coordinates enter one after the other, with mixing between them, so swapping x and y
    // gives an unrelated hash.
    h = mixBits(h ^ static_cast<std::uint32_t>(x));
    h = mixBits(h ^ (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu));
    return h;
}

double hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // Keeps the top 24 bits and divides by 2^24, so the result reaches 0 but stays below 1.
    return (hashInts(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

double gradientNoise(double x, double y, int periodX, int periodY, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    // Only the hashed corner numbers wrap, not the offsets. With period 4, x = 3.5 lies between
    // corners 3 and 0, so the right edge meets the left.
    const int x0 = wrap(ix, periodX);
    const int x1 = wrap(ix + 1, periodX);
    const int y0 = wrap(iy, periodY);
    const int y1 = wrap(iy + 1, periodY);

    const double n00 = cornerContribution(x0, y0, dx, dy, seed);
    const double n10 = cornerContribution(x1, y0, dx - 1.0, dy, seed);
    const double n01 = cornerContribution(x0, y1, dx, dy - 1.0, seed);
    const double n11 = cornerContribution(x1, y1, dx - 1.0, dy - 1.0, seed);

    const double sx = quinticFade(dx);
    const double sy = quinticFade(dy);
    const double top = n00 + (n10 - n00) * sx;
    const double bottom = n01 + (n11 - n01) * sx;
    // 2D gradient noise peaks near +-0.7; stretch it to about +-1.
    return (top + (bottom - top) * sy) * 1.41421356237;
}

double fractalNoise(double x, double y, int periodX, int periodY, int octaves,
                    std::uint32_t seed) {
    double sum = 0.0;
    double amplitude = 1.0;
    double totalAmplitude = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // A different seed for each octave keeps the layers from repeating the same pattern at
        // smaller scale.
        sum += amplitude * gradientNoise(x, y, periodX, periodY, seed + 101u * octave);
        totalAmplitude += amplitude;
        x *= 2.0;
        y *= 2.0;
        // The period doubles with the frequency, so each octave still tiles over the original
        // area.
        periodX *= 2;
        periodY *= 2;
        amplitude *= 0.5;
    }
    // Dividing by the summed weights keeps the range independent of the octave count: four octaves
    // weigh 1.875 in all. At least one octave is needed, or this is 0 / 0.
    return sum / totalAmplitude;
}

double turbulence(double x, double y, int periodX, int periodY, int octaves,
                  std::uint32_t seed) {
    double sum = 0.0;
    double amplitude = 1.0;
    double totalAmplitude = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // The absolute value folds the noise at zero, leaving sharp creases there and making the
        // sum non-negative.
        sum += amplitude * std::fabs(gradientNoise(x, y, periodX, periodY, seed + 211u * octave));
        totalAmplitude += amplitude;
        x *= 2.0;
        y *= 2.0;
        periodX *= 2;
        periodY *= 2;
        amplitude *= 0.5;
    }
    return std::fmin(1.0, sum / totalAmplitude);
}

// Searches the cell holding the point and its eight neighbours, as a point in the next cell may be
// closer than the cell's own.
CellularSample cellularNoise(double x, double y, int period, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    CellularSample sample;
    sample.nearest = 1e9;
    sample.secondNearest = 1e9;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const int cellX = wrap(ix + ox, period);
            const int cellY = wrap(iy + oy, period);
            const std::uint32_t id = hashInts(cellX, cellY, seed);
            // The position uses the unwrapped cell, so distances stay correct across the seam,
            // while the hash uses the wrapped one, so the pattern repeats. Separate seeds make the
            // two coordinates independent.
            const double pointX = ix + ox + hashUnit(cellX, cellY, seed ^ 0x51ED27u);
            const double pointY = iy + oy + hashUnit(cellX, cellY, seed ^ 0xA3C59Bu);
            const double dx = pointX - x;
            const double dy = pointY - y;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance < sample.nearest) {
                // The old nearest distance becomes the second before it is replaced; otherwise it
                // would be lost.
                sample.secondNearest = sample.nearest;
                sample.nearest = distance;
                sample.cellId = id;
            } else if (distance < sample.secondNearest) {
                sample.secondNearest = distance;
            }
        }
    }
    return sample;
}
