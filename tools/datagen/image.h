// An 8-bit RGB picture stored top row first, and the per-pixel renderer
// every procedural texture uses.
#pragma once

#include "color.h"

#include <cstdint>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // R, G, B per pixel

    explicit RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0) {}

    std::uint8_t* at(int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    }

    void set(int x, int y, Color c) {
        std::uint8_t* p = at(x, y);
        p[0] = toByte(c.r);
        p[1] = toByte(c.g);
        p[2] = toByte(c.b);
    }
};

// Calls shade(u, v) at every pixel centre, u and v running over [0, 1)
// left to right and top to bottom.
template <typename Shade>
RgbImage renderImage(int width, int height, Shade shade) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            image.set(x, y, shade(u, v));
        }
    }
    return image;
}
