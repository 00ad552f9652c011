// Natural matter: magma, crunchy snow and two smoke particles.
#include "texture_generators.h"

#include "noise.h"

#include <cmath>

namespace {

constexpr std::uint32_t magmaSeed = 9109;
constexpr std::uint32_t snowSeed = 4421;
constexpr std::uint32_t puffSeed = 6007;
constexpr std::uint32_t wispSeed = 8191;
// Far larger than any coordinate the smoke functions sample, so their noise does not repeat inside
// a picture.
constexpr int freeNoisePeriod = 4096;  // particles fade out before any edge

// Heat from cold crust to white-hot.
Color glow(double heat) {
    static const Color stops[] = {
        {0.00, 0.00, 0.00}, {0.45, 0.03, 0.00}, {0.85, 0.16, 0.01},
        {1.00, 0.48, 0.04}, {1.00, 0.80, 0.25}, {1.00, 0.97, 0.75},
    };
    return ramp(stops, heat);
}

// Distance to the nearest crack in a warped cell pattern, in cell units.
double crackDistance(double u, double v, int cells, double warpAmount, std::uint32_t seed) {
    // The warp noise has the same period as the picture, so the bent cells still join at the
    // edges. Seeds seed to seed + 2 are used up here; callers must space theirs accordingly.
    const double warpU = warpAmount * fractalNoise(u * 4.0, v * 4.0, 4, 4, 3, seed + 1);
    const double warpV = warpAmount * fractalNoise(u * 4.0 + 17.0, v * 4.0, 4, 4, 3, seed + 2);
    const CellularSample pattern = cellularNoise((u + warpU) * cells, (v + warpV) * cells, cells, seed);
    // Zero on the border between two cells and growing towards the cell centres, which turns the
    // borders into cracks.
    return pattern.secondNearest - pattern.nearest;
}

// A soft round mask, 1 inside radius * (1 - softness), 0 from radius on.
double radialFade(double distance, double radius, double softness) {
    // With radius 0.46 and softness 0.8 the mask is 1 up to 0.092 and reaches 0 at 0.46.
    return 1.0 - smoothstep(radius * (1.0 - softness), radius, distance);
}

}  // namespace

RgbImage makeMagma() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double mainCrack = crackDistance(u, v, 5, 0.07, magmaSeed);
        const double fineCrack = crackDistance(u, v, 13, 0.03, magmaSeed + 10);
        // Varies from about 0.02 to 0.12, so it stays positive as the divisor below and makes
        // cracks swell and narrow.
        const double width = 0.07 + 0.05 * fractalNoise(u * 6.0, v * 6.0, 6, 6, 2, magmaSeed + 20);
        // Negative noise gives 0, which leaves whole patches without fine cracks.
        const double fineMask = smoothstep(0.0, 0.4, fractalNoise(u * 3.0, v * 3.0, 3, 3, 2, magmaSeed + 21));
        // Taking the larger value instead of the sum keeps heat at 1 or below where main and fine
        // cracks cross.
        const double heat = std::fmax(std::exp(-mainCrack / width),
                                      0.75 * fineMask * std::exp(-fineCrack / 0.035));

        const double rough = turbulence(u * 16.0, v * 16.0, 16, 16, 5, magmaSeed + 30);
        const double ridges = fractalNoise(u * 32.0, v * 32.0, 32, 32, 3, magmaSeed + 31);
        const Color crust = Color{0.11, 0.08, 0.07} * (0.45 + 1.2 * rough + 0.25 * ridges);
        // Rock near a crack is lit red from below.
        const Color underglow = Color{0.55, 0.10, 0.02} * std::pow(heat, 2.0);
        // Crust gives way to glow as heat rises: at heat 0.5 half the crust colour remains, with a
        // quarter of the underglow on top.
        return crust * (1.0 - heat) + underglow + glow(heat) * heat;
    });
}

RgbImage makeCrunchySnow() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        // Drifts are shaded by the slope of a height field lit from the top left.
        const double step = 1.0 / textureSide;
        const auto height = [](double su, double sv) {
            return fractalNoise(su * 4.0, sv * 4.0, 4, 4, 6, snowSeed);
        };
        const double slope = height(u - step, v - step) - height(u + step, v + step);
        // Level snow gets 0.86; a slope of about 0.016 already reaches full light.
        const double light = clamp01(0.86 + 9.0 * slope);

        // Two sizes of ice grains, each grain rounded and a little different.
        const CellularSample coarse = cellularNoise(u * 64.0, v * 64.0, 64, snowSeed + 1);
        const CellularSample fine = cellularNoise(u * 128.0, v * 128.0, 128, snowSeed + 4);
        // Dropping the low 8 bits leaves 24, and dividing by 2^24 maps them to [0, 1). The value
        // is the same across a cell, so each coarse grain has one shade.
        const double coarseValue = (coarse.cellId >> 8) * (1.0 / 16777216.0);
        const double grains = 1.0 - 0.28 * coarse.nearest * coarse.nearest - 0.10 * coarseValue -
                              0.12 * fine.nearest * fine.nearest;
        const double pits = smoothstep(0.25, 0.6, fractalNoise(u * 24.0, v * 24.0, 24, 24, 3, snowSeed + 2));

        // Whole pixel indices make each sparkle exactly one pixel in size.
        const int px = static_cast<int>(u * textureSide);
        const int py = static_cast<int>(v * textureSide);
        // About one pixel in a hundred hashes above 0.990 and shines at all; full strength starts
        // at 0.999.
        const double sparkle = smoothstep(0.990, 0.999, hashUnit(px, py, snowSeed + 3));

        const Color lit{0.98, 0.99, 1.00};
        const Color shadow{0.62, 0.70, 0.84};
        Color snow = mix(shadow, lit, light * (1.0 - 0.35 * pits));
        snow = snow * grains;
        // Sparkles come last so that neither pits nor grains dim them.
        return screen(snow, Color{0.85, 0.92, 1.0} * sparkle);
    });
}

RgbImage makeSmokePuff() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const int n = freeNoisePeriod;
        const double warpU = 0.09 * fractalNoise(u * 3.0, v * 3.0, n, n, 4, puffSeed);
        const double warpV = 0.09 * fractalNoise(u * 3.0 + 31.0, v * 3.0, n, n, 4, puffSeed + 1);
        // Bending the coordinates before measuring the distance makes the outline of the puff
        // irregular.
        const double x = u - 0.5 + warpU;
        const double y = v - 0.5 + warpV;
        const double distance = std::sqrt(x * x + y * y);
        const double billows = fractalNoise(u * 6.0 + warpU * 4.0, v * 6.0 + warpV * 4.0, n, n, 6,
                                            puffSeed + 2);
        // Billows shift the distance, not the density, so they push the rim in and out: a billow
        // of 0.5 acts like being 0.05 further from the centre.
        const double density = radialFade(distance + 0.10 * billows, 0.46, 0.8);
        const double brightness = 0.75 + 0.5 * billows + 0.4 * (0.3 - distance);
        // Warp and billows can leave some density at the border: at u = 0 a warp of 0.09 brings x
        // to -0.41, within the 0.46 radius. This square mask uses the unwarped position and forces
        // the outermost pixels to 0.
        const double edgeGuard = radialFade(std::fmax(std::fabs(u - 0.5), std::fabs(v - 0.5)), 0.5, 0.12);
        return Color{0.90, 0.91, 0.93} * clamp01(std::pow(density, 0.9) * brightness * edgeGuard);
    });
}

// Thin curling wisps: ridges of turbulence swirled around the centre.
RgbImage makeWispySmoke() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const int n = freeNoisePeriod;
        const double x = u - 0.5;
        const double y = v - 0.5;
        const double distance = std::sqrt(x * x + y * y);
        // The rotation is 1.1 radians at the centre and falls to 0 at distance 0.5, so straight
        // features are wound into curls.
        const double turn = 2.2 * (0.5 - distance);
        const double sx = x * std::cos(turn) - y * std::sin(turn);
        const double sy = x * std::sin(turn) + y * std::cos(turn);
        // Turbulence is low along its creases, so subtracting it from 1 makes them bright. The
        // offset of 5 keeps the sampled coordinates positive.
        const double ridges = 1.0 - turbulence(sx * 4.0 + 5.0, sy * 4.0 + 5.0, n, n, 5, wispSeed);
        // Thins the ridges to wisps: 0.8 becomes 0.33 and 0.5 only 0.03.
        const double wisps = std::pow(ridges, 5.0);
        const double haze = 0.5 + 0.5 * fractalNoise(sx * 3.0, sy * 3.0, n, n, 4, wispSeed + 1);
        const double envelope = radialFade(distance + 0.08 * haze, 0.49, 0.8);
        // Haze is multiplied by the envelope twice and so fades sooner than the wisps: an envelope
        // of 0.5 leaves half the wisps but a quarter of the haze.
        const double value = envelope * (1.3 * wisps + 0.6 * haze * envelope);
        // Wisps and haze together can exceed 1, hence the clamp before tinting.
        return Color{0.88, 0.89, 0.92} * clamp01(value * 1.15);
    });
}
