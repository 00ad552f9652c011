// Lights of the sky and the lens: a rainbow, an environment sphere map, a
// lens flare, the full moon and the sun.
#include "texture_generators.h"

#include "noise.h"

#include <cmath>

namespace {

// Passed as the wrap length wherever a pattern should not repeat. The coordinates used here stay
// within a few tens of zero, far short of one period.
constexpr int freeNoisePeriod = 4096;
// Each seed is a base: the code also uses skySeed + 1 and moonSeed + 1 to + 3, so a new base must
// keep clear of those.
constexpr std::uint32_t skySeed = 2111;
constexpr std::uint32_t flareSeed = 2503;
constexpr std::uint32_t moonSeed = 3301;
constexpr std::uint32_t sunSeed = 3917;

// From the inner (violet) to the outer (red) edge of a rainbow.
Color rainbowHue(double t) {
    // makeRainbow passes t unclamped, from roughly -0.37 to 1.4, so ramp has to cope with values
    // outside 0 to 1; makeLensFlare clamps first.
    static const Color stops[] = {
        {0.50, 0.15, 0.80}, {0.20, 0.25, 1.00}, {0.05, 0.65, 1.00}, {0.10, 0.85, 0.30},
        {0.95, 0.92, 0.10}, {1.00, 0.55, 0.05}, {0.95, 0.10, 0.08},
    };
    return ramp(stops, t);
}

struct Polar {
    double radius;  // 1 at the middle of an image edge
    double angle;
};

Polar polarFromCentre(double u, double v) {
    const double x = (u - 0.5) * 2.0;
    const double y = (v - 0.5) * 2.0;
    return {std::sqrt(x * x + y * y), std::atan2(y, x)};
}

// Noise around a circle that meets itself after one turn.
double angularNoise(double angle, double radial, int lobes, int octaves, std::uint32_t seed) {
    // Maps -pi..pi onto 0..lobes. Because lobes is also the period handed to the noise, both ends
    // of the turn land on the same value; with 24 lobes, angle 0 gives 12.
    const double around = (angle + pi) / (2.0 * pi) * lobes;
    return fractalNoise(around, radial, lobes, freeNoisePeriod, octaves, seed);
}

Color skyColor(double elevation, double cloudU, double cloudV) {
    const Color horizon{0.86, 0.90, 0.95};
    const Color zenith{0.16, 0.36, 0.78};
    // The exponent below 1 makes the blue arrive quickly above the horizon: elevation 0.1 is
    // already a quarter of the way to the zenith colour.
    Color sky = mix(horizon, zenith, std::pow(clamp01(elevation), 0.6));
    const double clouds = smoothstep(0.05, 0.6, fractalNoise(cloudU, cloudV, freeNoisePeriod,
                                                              freeNoisePeriod, 5, skySeed));
    // Clouds vanish near the horizon, where the caller's cloud coordinates change fastest.
    const double cloudFade = smoothstep(0.02, 0.25, elevation);
    return mix(sky, Color{0.97, 0.97, 0.98}, 0.85 * clouds * cloudFade);
}

Color groundColor(double depression, double groundU, double groundV) {
    const Color nearGround{0.22, 0.30, 0.12};
    const Color farGround{0.52, 0.58, 0.46};
    const double fields = fractalNoise(groundU, groundV, freeNoisePeriod, freeNoisePeriod, 5, skySeed + 1);
    Color ground = mix(farGround, nearGround, std::pow(clamp01(depression), 0.4));
    ground = ground * (1.0 + 0.35 * fields);
    return mix(ground, Color{0.45, 0.35, 0.22}, smoothstep(0.2, 0.6, fields) * 0.6);
}

// Brightness of the moon's surface at sphere angles (su, sv).
double moonAlbedo(double su, double sv) {
    const int n = freeNoisePeriod;
    const double seas = fractalNoise(su * 0.9 + 3.0, sv * 0.9 + 1.0, n, n, 5, moonSeed);
    const double maria = smoothstep(-0.05, 0.18, seas);
    const double mottling = fractalNoise(su * 6.0, sv * 6.0, n, n, 5, moonSeed + 1);

    // Only some cells hold a crater; under a full sun craters show as
    // bright floors and rims rather than shadows.
    const CellularSample craters = cellularNoise(su * 8.0 + 10.0, sv * 8.0 + 10.0, n, moonSeed + 2);
    // Turns the cell id without its low 8 bits into a fraction by dividing by 2^24.
    const double craterPick = (craters.cellId >> 8) * (1.0 / 16777216.0);
    const double hasCrater = craterPick < 0.4 ? 1.0 : 0.0;
    // The pick that selects a crater also sizes it, so with the 0.4 cut-off sizes run from 0.10 to
    // 0.30; a pick of 0.2 gives 0.20. Raising the cut-off adds larger craters as well as more of
    // them.
    const double craterSize = 0.10 + 0.5 * craterPick;
    const double rimOffset = (craters.nearest - craterSize) / 0.035;
    const double craterRim = hasCrater * std::exp(-rimOffset * rimOffset);
    const double craterFloor = hasCrater * (1.0 - smoothstep(craterSize * 0.5, craterSize, craters.nearest));

    // One young crater throws bright rays across the southern highlands.
    const double rayX = su + 0.35;
    const double rayY = sv - 0.55;
    const double rayDistance = std::sqrt(rayX * rayX + rayY * rayY);
    // The radial coordinate is fixed at 0, so the noise depends on direction alone and each ray
    // runs straight out from the crater.
    const double rayAround = angularNoise(std::atan2(rayY, rayX), 0.0, 24, 2, moonSeed + 3);
    const double rayStreaks = std::pow(0.5 + 0.5 * rayAround, 4.0);
    const double rayCentre = std::exp(-rayDistance * rayDistance * 900.0);
    const double rays = rayStreaks * std::exp(-rayDistance * 2.2) + rayCentre;

    const double albedo = lerp(0.88, 0.42, maria) * (1.0 + 0.10 * mottling);
    // Rim, floor and rays are added on top of the base and can exceed 1 together, hence the clamp.
    return clamp01(albedo + 0.12 * craterRim + 0.06 * craterFloor + 0.35 * rays);
}

}  // namespace

// Draws rings around a centre below the picture, at (0.5, 1.25), so only an arch is visible.
// Radius 0.48 maps to t = 0 and 1.10 to t = 1, which puts the top of the arch between v = 0.77 and
// v = 0.15.
RgbImage makeRainbow() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double x = u - 0.5;
        const double y = v - 1.25;
        const double radius = std::sqrt(x * x + y * y);
        const double t = (radius - 0.48) / 0.62;
        const double band = smoothstep(-0.06, 0.04, t) * (1.0 - smoothstep(0.96, 1.06, t));
        const Color skyTop{0.20, 0.36, 0.70};
        const Color skyLow{0.70, 0.80, 0.92};
        Color sky = mix(skyLow, skyTop, smoothstep(0.2, 1.4, radius));
        // The sky inside a rainbow is brighter than outside it.
        sky = sky * (radius < 0.48 ? 1.12 : 1.0);
        return mix(sky, rainbowHue(t), 0.92 * band);
    });
}

// A mirrored ball photographed from far away: the whole surroundings
// squeezed into a disc, sky above, ground below, sun low on the horizon.
RgbImage makeEnvironmentSphere() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double nx = (u - 0.5) * 2.0;
        const double ny = (0.5 - v) * 2.0;
        const double r2 = nx * nx + ny * ny;
        const double edge = 1.0 - smoothstep(0.985, 1.0, std::sqrt(r2));
        if (edge <= 0.0) {
            return Color{};
        }
        const double nz = std::sqrt(std::fmax(0.0, 1.0 - r2));
        // Reflect the view direction (0, 0, 1) about the ball's normal.
        const double rx = 2.0 * nz * nx;
        const double ry = 2.0 * nz * ny;
        // The middle of the ball reflects straight back (rz = 1), while the rim reflects what lies
        // directly behind it (rz = -1).
        const double rz = 2.0 * nz * nz - 1.0;

        Color color;
        if (ry >= 0.0) {
            // Dividing by height projects the direction onto a flat cloud layer. The 0.15 keeps
            // the division finite at the horizon, where the coordinates reach at most about 10.
            const double lift = ry + 0.15;
            color = skyColor(ry, rx / lift * 1.5, rz / lift * 1.5);
        } else {
            const double drop = -ry + 0.15;
            color = groundColor(-ry, rx / drop * 3.0, rz / drop * 3.0);
        }
        const double horizonGlow = std::exp(-std::fabs(ry) * 14.0);
        color = screen(color, Color{0.95, 0.85, 0.65} * (0.45 * horizonGlow));
        // The sun direction (0.55, 0.18, 0.81) must stay close to unit length, or no reflected
        // direction comes near it and the highlight dims. It appears at about u = 0.64, v = 0.45.
        const double sunX = rx - 0.55;
        const double sunY = ry - 0.18;
        const double sunZ = rz - 0.81;
        const double sunDistance = std::sqrt(sunX * sunX + sunY * sunY + sunZ * sunZ);
        color = screen(color, Color{1.0, 0.95, 0.80} * std::exp(-sunDistance * sunDistance * 60.0));
        return color * edge;
    });
}

RgbImage makeLensFlare() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const Polar p = polarFromCentre(u, v);
        const double r = p.radius;
        const double core = std::exp(-r * r * 90.0);
        const double glowAmount = 0.7 * std::exp(-r * 5.5);
        const double thinRays = std::pow(0.5 + 0.5 * angularNoise(p.angle, r * 0.5, 48, 2, flareSeed), 6.0);
        const double rays = thinRays * 1.4 * std::exp(-r * 3.2);
        // The cosine peaks at 0, 90, 180 and 270 degrees, giving a four-pointed star. The high
        // power keeps the arms thin: 5 degrees off axis leaves under a tenth.
        const double streakShape = std::pow(std::fabs(std::cos(2.0 * p.angle)), 160.0);
        const double streaks = streakShape * std::exp(-r * 2.2);
        const double ringOffset = (r - 0.62) / 0.05;
        const double ring = 0.32 * std::exp(-ringOffset * ringOffset);
        const double innerRingOffset = (r - 0.34) / 0.02;
        const double innerRing = 0.12 * std::exp(-innerRingOffset * innerRingOffset);
        // Reaches zero before radius 1, so no glow is cut off at the image border.
        const double fade = 1.0 - smoothstep(0.7, 0.97, r);

        Color color = Color{1.0, 0.98, 0.92} * core;
        color = screen(color, Color{1.0, 0.78, 0.45} * glowAmount);
        color = screen(color, Color{1.0, 0.90, 0.70} * rays);
        color = screen(color, Color{0.85, 0.90, 1.0} * streaks);
        // Spreads the hues over the ring from violet at radius 0.52 to red at 0.72; the clamp
        // holds the end colours beyond that.
        color = screen(color, rainbowHue(clamp01(ringOffset * 0.25 + 0.5)) * ring);
        color = screen(color, Color{0.50, 0.85, 0.70} * innerRing);
        return color * fade;
    });
}

RgbImage makeFullMoon() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double moonRadius = 0.84;
        const double x = (u - 0.5) * 2.0 / moonRadius;
        const double y = (v - 0.5) * 2.0 / moonRadius;
        const double r = std::sqrt(x * x + y * y);
        const Color haloColor{0.75, 0.78, 0.85};
        // The halo ends at 1.19, which is the image edge in moon radii (1 / 0.84), so it must
        // change with moonRadius. Inside the disc the exponential climbs to about 810, and only
        // the final mix with disc hides it.
        const double halo = 0.10 * std::exp(-(r - 1.0) * 9.0) * (1.0 - smoothstep(1.0, 1.19, r));
        // Size of a pixel in moon radii, so the limb is softened over 1.2 pixels whatever the
        // texture size.
        const double onePixel = 1.0 / (textureSide * 0.5 * moonRadius);
        const double disc = 1.0 - smoothstep(1.0 - 1.2 * onePixel, 1.0, r);
        if (disc <= 0.0) {
            return haloColor * halo;
        }
        // Spread the surface over the sphere so features crowd at the limb.
        const double su = std::asin(clamp01(std::fabs(x))) * (x < 0 ? -1.0 : 1.0);
        // Each axis is unrolled separately, turning 0.5 into 0.52 and 1 into 1.57. The clamp keeps
        // the argument within the range of asin.
        const double sv = std::asin(clamp01(std::fabs(y))) * (y < 0 ? -1.0 : 1.0);
        const double z = std::sqrt(std::fmax(0.0, 1.0 - r * r));
        const double limb = 0.82 + 0.18 * std::sqrt(z);
        const Color surface = Color{1.0, 0.98, 0.93} * (moonAlbedo(su, sv) * limb);
        return mix(haloColor * halo, surface, disc);
    });
}

RgbImage makeSun() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const Polar p = polarFromCentre(u, v);
        const double sunRadius = 0.40;
        const double r = p.radius / sunRadius;
        const double disc = 1.0 - smoothstep(0.985, 1.015, r);
        const double limb = std::sqrt(std::fmax(0.0, 1.0 - r * r));
        const Color surface = mix(Color{1.0, 0.72, 0.20}, Color{1.0, 1.0, 0.93}, std::pow(limb, 0.7));

        const double streamers = 0.5 + 0.5 * angularNoise(p.angle, p.radius * 1.5, 24, 4, sunSeed);
        const double outside = std::fmax(0.0, r - 1.0);
        // Strong streamers are both brighter and longer: one sun radius beyond the edge, a
        // streamer value of 1 leaves about 0.20 and a value of 0 about 0.02.
        const double corona = std::exp(-outside * (3.2 - 1.6 * streamers)) * (0.55 + 0.45 * streamers);
        const double fade = 1.0 - smoothstep(0.80, 1.0, p.radius);
        const Color coronaColor =
            mix(Color{0.85, 0.25, 0.02}, Color{1.0, 0.80, 0.30}, std::exp(-outside * 2.5));
        // Weighting by 1 - disc stops the corona, which does not fall off inside the sun, from
        // being added over the surface.
        const Color glowColor = coronaColor * (corona * fade * (1.0 - disc));
        return surface * disc + glowColor;
    });
}
