// Wood: pine ceiling planks (and the variants derived from them) and
// quarter-sawn oak.
#include "texture_generators.h"

#include "noise.h"

#include <cmath>

namespace {

constexpr int plankRows = 4;
constexpr double plankPixels = static_cast<double>(textureSide) / plankRows;
constexpr std::uint32_t plankSeed = 1201;
constexpr int wideNoisePeriod = 4096;  // boards are not repeated, so no wrap needed

const Color pineEarlywood{0.87, 0.65, 0.40};
const Color pineLatewood{0.58, 0.34, 0.16};
const Color knotCore{0.33, 0.17, 0.07};
const Color grooveColor{0.13, 0.07, 0.03};

// Where a point falls on the planks: each row holds two boards that meet at
// butt joints placed differently in every row.
struct BoardPoint {
    int boardId;
    double along;   // from the board's start, in plank widths
    double across;  // 0 at the plank's top edge, 1 at its bottom edge
    double jointDistancePixels;
};

BoardPoint locateOnBoards(double u, double v) {
    const int row = static_cast<int>(std::floor(v * plankRows));
    const double across = v * plankRows - row;
    const double firstJoint = hashUnit(row, 0, plankSeed);
    const double firstLength = 0.38 + 0.28 * hashUnit(row, 1, plankSeed);
    const double fromJoint = fract(u - firstJoint);
    const bool firstBoard = fromJoint < firstLength;
    const double alongTexture = firstBoard ? fromJoint : fromJoint - firstLength;
    const double boardLength = firstBoard ? firstLength : 1.0 - firstLength;
    const double jointDistance = std::fmin(alongTexture, boardLength - alongTexture);
    return {row * 2 + (firstBoard ? 0 : 1), alongTexture * plankRows, across,
            jointDistance * textureSide};
}

// Growth rings as a flat-sawn board shows them: the board cuts the log at a
// slight slant to its axis, so the rings open into the familiar arches.
Color plankGrain(const BoardPoint& point) {
    const int id = point.boardId;
    const double pith = lerp(-0.6, 1.6, hashUnit(id, 10, plankSeed));
    const double depth = lerp(0.25, 0.9, hashUnit(id, 11, plankSeed));
    const double slant = lerp(-0.35, 0.35, hashUnit(id, 12, plankSeed));
    const double ringsPerWidth = lerp(7.0, 11.0, hashUnit(id, 13, plankSeed));
    const double offset = id * 7.31;

    const double x = point.along;
    const double a = point.across;
    const double wobble = 0.05 * fractalNoise(x * 1.2 + offset, a * 3.0, wideNoisePeriod,
                                              wideNoisePeriod, 4, plankSeed + 1);
    const double sliceDepth = depth + slant * x;
    double radius = std::sqrt((a - pith) * (a - pith) + sliceDepth * sliceDepth) + wobble;

    // Knots bend the rings around them and show a dark core.
    double knot = 0.0;
    if (hashUnit(id, 20, plankSeed) < 0.7) {
        const double knotAlong = lerp(0.4, 1.2, hashUnit(id, 21, plankSeed));
        const double knotAcross = lerp(0.3, 0.7, hashUnit(id, 22, plankSeed));
        const double knotRadius = lerp(0.07, 0.12, hashUnit(id, 23, plankSeed));
        const double dx = (x - knotAlong) * 0.7;
        const double dy = a - knotAcross;
        const double d = std::sqrt(dx * dx + dy * dy) / knotRadius;
        radius += 0.6 * knotRadius * std::exp(-d * d / 6.0);
        // A dark rim around a slightly lighter, ringed heart.
        const double heart = 0.75 + 0.25 * smoothstep(0.2, 0.9, d) + 0.1 * std::sin(d * 14.0);
        knot = (1.0 - smoothstep(0.8, 1.1, d)) * heart;
    }

    const double ring = fract(radius * ringsPerWidth);
    const double latewood = smoothstep(0.62, 0.92, ring) * (1.0 - smoothstep(0.95, 1.0, ring));
    const double fibres = fractalNoise(x * 4.0 + offset, a * 90.0, wideNoisePeriod,
                                       wideNoisePeriod, 3, plankSeed + 2);
    const double streaks = fractalNoise(x * 0.8 + offset, a * 12.0, wideNoisePeriod,
                                        wideNoisePeriod, 3, plankSeed + 3);
    const double tint = lerp(0.86, 1.08, hashUnit(id, 14, plankSeed));

    Color wood = mix(pineEarlywood, pineLatewood, 0.7 * latewood + 0.12 * (streaks + 0.5));
    wood = wood * (tint * (1.0 + 0.07 * fibres));
    return mix(wood, knotCore, 0.85 * knot);
}

// V-grooves between planks, lit from above, and thin butt joints.
Color applyJoints(Color wood, const BoardPoint& point) {
    const double fromTop = point.across * plankPixels;
    const double fromBottom = (1.0 - point.across) * plankPixels;
    const double bevel = 1.0 + 0.14 * (1.0 - smoothstep(1.0, 4.0, fromTop)) -
                         0.22 * (1.0 - smoothstep(1.0, 4.0, fromBottom));
    wood = wood * bevel;
    const double edge = std::fmin(fromTop, fromBottom);
    wood = mix(wood, grooveColor, 1.0 - smoothstep(0.4, 1.6, edge));
    return mix(wood, grooveColor, 0.8 * (1.0 - smoothstep(0.3, 1.3, point.jointDistancePixels)));
}

constexpr std::uint32_t oakSeed = 3407;
constexpr int oakRingsAcross = 34;
const Color oakLight{0.77, 0.59, 0.38};
const Color oakDark{0.46, 0.30, 0.16};
const Color oakFleck{0.90, 0.76, 0.53};

// Ray flecks are lens-shaped ribbons lying across the grain. One candidate
// fleck per cell of a coarse grid; the grid wraps so the board tiles.
constexpr int fleckColumns = 4;
constexpr int fleckRows = 22;

struct RayFleck {
    double body;  // 1 inside a fleck
    double rim;   // 1 on its thin darker outline
};

RayFleck rayFleckAt(double u, double v) {
    RayFleck result{0.0, 0.0};
    const int column = static_cast<int>(std::floor(u * fleckColumns));
    const int row = static_cast<int>(std::floor(v * fleckRows));
    for (int dr = -2; dr <= 2; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int cellColumn = ((column + dc) % fleckColumns + fleckColumns) % fleckColumns;
            const int cellRow = ((row + dr) % fleckRows + fleckRows) % fleckRows;
            if (hashUnit(cellColumn, cellRow, oakSeed + 10) > 0.5) {
                continue;
            }
            const double centreU = (column + dc + hashUnit(cellColumn, cellRow, oakSeed + 11)) / fleckColumns;
            const double centreV = (row + dr + hashUnit(cellColumn, cellRow, oakSeed + 12)) / fleckRows;
            const double halfLength = lerp(0.04, 0.13, hashUnit(cellColumn, cellRow, oakSeed + 13));
            const double halfHeight = lerp(0.006, 0.016, hashUnit(cellColumn, cellRow, oakSeed + 14));
            const double tilt = lerp(-0.12, 0.12, hashUnit(cellColumn, cellRow, oakSeed + 15));
            const double dx = u - centreU;
            const double taper = 1.0 - (dx / halfLength) * (dx / halfLength);
            if (taper <= 0.0) {
                continue;
            }
            const double ragged = 1.0 + 0.35 * gradientNoise(u * 64.0, v * 64.0, 64, 64, oakSeed + 16);
            const double dy = std::fabs(v - centreV - tilt * dx);
            const double edge = dy / (halfHeight * std::sqrt(taper) * ragged);
            result.body = std::fmax(result.body, 1.0 - smoothstep(0.65, 1.0, edge));
            const double rim = smoothstep(0.85, 1.0, edge) * (1.0 - smoothstep(1.1, 1.35, edge));
            result.rim = std::fmax(result.rim, rim);
        }
    }
    result.rim *= 1.0 - result.body;
    return result;
}

}  // namespace

RgbImage makeCeilingPlanks() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const BoardPoint point = locateOnBoards(u, v);
        return applyJoints(plankGrain(point), point);
    });
}

RgbImage multiplyWithItself(const RgbImage& image) {
    RgbImage result = image;
    for (std::uint8_t& sample : result.pixels) {
        sample = static_cast<std::uint8_t>((sample * sample + 127) / 255);
    }
    return result;
}

RgbImage tileTwice(const RgbImage& image) {
    // Halve by averaging 2 x 2 blocks, then repeat the half-size picture.
    RgbImage result(image.width, image.height);
    const int halfWidth = image.width / 2;
    const int halfHeight = image.height / 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int sx = (x % halfWidth) * 2;
            const int sy = (y % halfHeight) * 2;
            for (int channel = 0; channel < 3; ++channel) {
                const int sum = image.at(sx, sy)[channel] + image.at(sx + 1, sy)[channel] +
                                image.at(sx, sy + 1)[channel] + image.at(sx + 1, sy + 1)[channel];
                result.at(x, y)[channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return result;
}

RgbImage invertColors(const RgbImage& image) {
    RgbImage result = image;
    for (std::uint8_t& sample : result.pixels) {
        sample = static_cast<std::uint8_t>(255 - sample);
    }
    return result;
}

// Straight, close grain running top to bottom, crossed by the pale ribbon
// flecks of the medullary rays that quarter-sawing exposes.
RgbImage makeQuarterSawnOak() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double warp = 0.010 * fractalNoise(u * 3.0, v * 2.0, 3, 2, 3, oakSeed);
        // Ring spacing drifts across the board, as growth varied year by year.
        const double spacing = 0.9 * fractalNoise(u * 4.0, 0.0, 4, 1, 2, oakSeed + 5);
        const double ringPosition = (u + warp) * oakRingsAcross + spacing;
        const double ring = fract(ringPosition);
        // Some years laid down dark, wide latewood, others hardly any.
        const int year = ((static_cast<int>(std::floor(ringPosition)) % oakRingsAcross) + oakRingsAcross) %
                         oakRingsAcross;
        const double yearStrength = 0.25 + 0.75 * hashUnit(year, 0, oakSeed + 7);
        const double yearStart = lerp(0.55, 0.80, hashUnit(year, 1, oakSeed + 7));
        const double latewood = yearStrength * smoothstep(yearStart, yearStart + 0.15, ring) *
                                (1.0 - smoothstep(0.93, 1.0, ring));
        const double streaks = fractalNoise(u * 128.0, v * 4.0, 128, 4, 3, oakSeed + 1);
        const double pores = smoothstep(0.55, 0.9, gradientNoise(u * 192.0, v * 20.0, 192, 20, oakSeed + 2));
        const double shade = fractalNoise(u * 6.0, v * 1.0, 6, 1, 3, oakSeed + 6);

        const RayFleck fleck = rayFleckAt(u + warp, v);

        Color wood = mix(oakLight, oakDark, 0.6 * latewood) * (1.0 + 0.10 * shade);
        wood = wood * (1.0 + 0.07 * streaks - 0.14 * pores);
        wood = wood * (1.0 - 0.22 * fleck.rim);
        // The grain stays visible through the glossy fleck.
        const Color fleckColor = oakFleck * (1.0 + 0.05 * streaks - 0.08 * latewood);
        return mix(wood, fleckColor, 0.6 * fleck.body);
    });
}
