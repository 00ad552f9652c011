// The check's row of its own, "shaders against fixed function": every view
// of every run drawn by both renderers where the driver has both, their
// frames held against each other pixel for pixel in all four channels. On
// one driver they must not differ at all: a difference is a fault of the
// shaders or of how they are cut into triangles (scene/render/quad_diagonal.h).
#pragma once

#include "scene/render/quad_diagonal.h"
#include "scene/render/renderer.h"
#include "scene/views/view_squares.h"
#include "scene/views/views.h"

#include <cstdint>
#include <string>
#include <vector>

struct RendererComparison {
    int frames = 0;
    std::int64_t pixels = 0;     // compared, over every frame
    std::int64_t differing = 0;  // of them, any channel apart
    int largest[4] = {};         // the largest difference of red, green, blue, alpha, in 8-bit steps
    QuadDiagonal diagonal;       // how the shaders cut their squares

    bool agrees() const { return differing == 0; }
};

// Adds two frames of the same size, RGBA, to `comparison`.
void compareFrames(const std::vector<std::uint8_t>& fixed, const std::vector<std::uint8_t>& shaded,
                   RendererComparison& comparison);

// Draws `squares` laid out as `placing` by each renderer into the current
// frame of `width` x `height`, reads both back and compares them. Leaves the
// frame cleared and unit 0 in its plain mode.
void compareRenderers(Renderer& fixedFunction, Renderer& shaders, const ViewSquares& squares, SquarePlacing placing,
                      std::int32_t width, std::int32_t height, RendererComparison& comparison);

// The row's name, in the table and in check.json.
inline constexpr const char* rendererComparisonName = "shaders against fixed function";
// Its line of the check's table, in the squares' columns; its tolerance is 0.
std::string rendererComparisonLine(const RendererComparison& comparison);
// The header's line of how the driver cuts a quad and the shaders' triangles.
std::string quadCutLine(const QuadDiagonal& diagonal);
// Its member of check.json, from its key on.
std::string rendererComparisonJson(const RendererComparison& comparison);
