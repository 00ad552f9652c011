// Greyscale masks and ramps that make the blend modes easy to read: shapes
// with clean edges, smooth falloffs, and the two extremes black and white.
#include "texture_generators.h"

#include <cmath>

namespace {

// Distance from the picture centre in pixels, measured at pixel centres.
double pixelsFromCentre(double u, double v) {
    const double x = (u - 0.5) * textureSide;
    const double y = (v - 0.5) * textureSide;
    return std::sqrt(x * x + y * y);
}

// Coverage of a pixel by a shape edge, antialiased over one pixel.
double insideEdge(double signedDistancePixels) { return clamp01(0.5 - signedDistancePixels); }

constexpr double circleRadiusPixels = 100.0;
constexpr double squareHalfSidePixels = 64.0;
constexpr int chequerCells = 8;

struct LightPool {
    double u, v, radius, strength;
};

}  // namespace

RgbImage makeRadialAttenuation() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const double r = pixelsFromCentre(u, v) / (textureSide * 0.5);
        const double falloff = std::fmax(0.0, 1.0 - r * r);
        return gray(falloff * falloff);
    });
}

RgbImage makeLinearGradient() {
    return renderImage(textureSide, textureSide, [](double u, double) {
        // Pixel column x gets exactly the level x: every step of 0..255 shows.
        return gray(std::floor(u * textureSide) / (textureSide - 1));
    });
}

RgbImage makeCircle(Color disc, Color ground) {
    return renderImage(textureSide, textureSide, [disc, ground](double u, double v) {
        return mix(ground, disc, insideEdge(pixelsFromCentre(u, v) - circleRadiusPixels));
    });
}

// A cone seen from above: black at its tip in the centre, rising evenly to
// white at its rim, which touches the picture edges.
RgbImage makeCone() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        return gray(clamp01(pixelsFromCentre(u, v) / (textureSide * 0.5)));
    });
}

RgbImage makeSquare(Color square, Color ground) {
    return renderImage(textureSide, textureSide, [square, ground](double u, double v) {
        const double x = std::fabs((u - 0.5) * textureSide);
        const double y = std::fabs((v - 0.5) * textureSide);
        return std::fmax(x, y) < squareHalfSidePixels ? square : ground;
    });
}

RgbImage makeWhiteOnBlackChequer() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const int column = static_cast<int>(u * chequerCells);
        const int row = static_cast<int>(v * chequerCells);
        return gray((column + row) % 2 == 0 ? 1.0 : 0.0);
    });
}

// Warm pools of light from lamps of several sizes on a dim ceiling.
RgbImage makePlanksLightMap() {
    static const LightPool pools[] = {
        {0.28, 0.30, 0.20, 1.00}, {0.74, 0.24, 0.14, 0.75}, {0.62, 0.72, 0.24, 0.90},
        {0.18, 0.80, 0.11, 0.55}, {0.92, 0.88, 0.09, 0.45}, {0.50, 0.50, 0.07, 0.50},
        {0.90, 0.55, 0.06, 0.35},
    };
    return renderImage(textureSide, textureSide, [](double u, double v) {
        double light = 0.14;
        for (const LightPool& pool : pools) {
            const double du = u - pool.u;
            const double dv = v - pool.v;
            light += pool.strength * std::exp(-(du * du + dv * dv) / (pool.radius * pool.radius));
        }
        const Color warm{1.0, 0.93, 0.80};
        const double shaped = 1.0 - std::exp(-1.6 * light);  // soft shoulder, no hard clip
        return warm * (shaped / (1.0 - std::exp(-1.6 * 1.4)));
    });
}

RgbImage makeSolid(Color color) {
    return renderImage(textureSide, textureSide, [color](double, double) { return color; });
}
