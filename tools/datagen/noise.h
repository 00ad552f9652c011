// Fixed-seed noise built on an integer hash, so every machine and every run
// draws the same pictures. Periods are in lattice cells: a noise sampled at
// u * period for u in [0, 1) tiles seamlessly.
#pragma once

#include <cstdint>

std::uint32_t hashInts(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Uniform in [0, 1).
double hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Gradient noise, roughly in [-1, 1], zero at lattice points.
double gradientNoise(double x, double y, int periodX, int periodY, std::uint32_t seed);

// Sum of octaves, each twice the frequency and half the amplitude; the sum
// is scaled back to roughly [-1, 1].
double fractalNoise(double x, double y, int periodX, int periodY, int octaves,
                    std::uint32_t seed);

// Fractal sum of |noise|: billows and creases, in [0, 1].
double turbulence(double x, double y, int periodX, int periodY, int octaves,
                  std::uint32_t seed);

struct CellularSample {
    double nearest = 0.0;        // distance to the closest feature point
    double secondNearest = 0.0;  // distance to the next one
    std::uint32_t cellId = 0;    // hash identifying the closest point's cell
};

// Worley noise with one feature point per lattice cell, square period.
CellularSample cellularNoise(double x, double y, int period, std::uint32_t seed);
