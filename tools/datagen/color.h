// Colour arithmetic in linear 0..1 doubles, and the scalar helpers that
// the procedural pictures share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Color operator*(Color a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Color operator*(double s, Color a) { return a * s; }

inline Color gray(double v) { return {v, v, v}; }

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

inline Color mix(Color a, Color b, double t) { return a + (b - a) * t; }

inline double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

inline double fract(double v) { return v - std::floor(v); }

// Screen blend: brightens like two projected lights adding up without
// ever passing white.
inline Color screen(Color a, Color b) {
    return {1.0 - (1.0 - a.r) * (1.0 - b.r), 1.0 - (1.0 - a.g) * (1.0 - b.g),
            1.0 - (1.0 - a.b) * (1.0 - b.b)};
}

// Colour ramp through evenly spaced stops; t outside 0..1 is clamped.
template <std::size_t N>
Color ramp(const Color (&stops)[N], double t) {
    const double scaled = clamp01(t) * static_cast<double>(N - 1);
    const std::size_t index = std::min(static_cast<std::size_t>(scaled), N - 2);
    return mix(stops[index], stops[index + 1], scaled - static_cast<double>(index));
}

inline std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0));
}
