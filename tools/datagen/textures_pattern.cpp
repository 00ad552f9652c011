// A colourful Truchet pattern: quarter-circle bands that join from tile to
// tile into endless curves over two families of coloured regions.
#include "texture_generators.h"

#include "noise.h"

#include <cmath>

namespace {

constexpr int truchetCells = 8;
constexpr std::uint32_t truchetSeed = 1709;
constexpr double bandHalfWidth = 0.11;

// A cyclic palette: t and t + 1 give the same colour, so hues wrap.
Color cyclicPalette(double t, Color phase) {
    const double turn = 2.0 * pi;
    return {0.55 + 0.45 * std::cos(turn * (t + phase.r)), 0.55 + 0.45 * std::cos(turn * (t + phase.g)),
            0.55 + 0.45 * std::cos(turn * (t + phase.b))};
}

}  // namespace

RgbImage makeTruchetPattern() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double cu = u * truchetCells;
        const double cv = v * truchetCells;
        const int column = static_cast<int>(std::floor(cu));
        const int row = static_cast<int>(std::floor(cv));
        double x = cu - column;
        const double y = cv - row;
        const bool flipped = hashUnit(column, row, truchetSeed) < 0.5;
        if (flipped) {
            x = 1.0 - x;
        }
        // Arcs centred on the corners (0,0) and (1,1) of the (flipped) cell.
        const double toFirst = std::sqrt(x * x + y * y);
        const double toSecond = std::sqrt((1.0 - x) * (1.0 - x) + (1.0 - y) * (1.0 - y));
        const double arcDistance = std::fmin(std::fabs(toFirst - 0.5), std::fabs(toSecond - 0.5));

        // Regions take the parity of the lattice corner they hold, which
        // colours the whole plane in two alternating families.
        const int cornerParity = (column + row + (flipped ? 1 : 0)) % 2;
        const bool inCornerDisc = toFirst < 0.5 || toSecond < 0.5;
        const int family = inCornerDisc ? cornerParity : 1 - cornerParity;

        const double hue = fract(u + v);
        const Color warm = cyclicPalette(hue, {0.0, 0.15, 0.30}) * 0.85;
        const Color cool = cyclicPalette(hue + 0.5, {0.5, 0.35, 0.20}) * 0.35;
        Color color = family == 0 ? warm : cool;
        const double pixel = 1.0 / (textureSide / truchetCells);
        const double band = 1.0 - smoothstep(bandHalfWidth - pixel, bandHalfWidth + pixel, arcDistance);
        const double outline =
            1.0 - smoothstep(bandHalfWidth + pixel, bandHalfWidth + 3.0 * pixel, arcDistance);
        color = color * (1.0 - 0.7 * outline);
        const double bandShine = 1.0 - arcDistance / bandHalfWidth;
        const Color bandHue = cyclicPalette(hue + 0.25, {0.0, 0.33, 0.67});
        const Color bandColor = mix(Color{0.98, 0.95, 0.85}, bandHue, 0.5) * (0.75 + 0.25 * bandShine);
        return mix(color, bandColor, band);
    });
}
