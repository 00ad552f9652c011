// A view drawn for the texture environment check: the frame as the renderer
// draws its squares, then each square's inputs drawn alone over the whole
// square, as the inspector draws them at one pixel, each read back.
#pragma once

#include "scene/render/renderer.h"
#include "scene/views/view_squares.h"
#include "scene/views/views.h"

#include <cstdint>
#include <vector>

struct CheckFrames {
    std::int32_t width = 0;
    std::int32_t height = 0;
    ViewSquares squares;
    // RGBA, rows from the bottom, as glReadPixels gives them.
    std::vector<std::uint8_t> drawn;
    std::vector<std::uint8_t> primary;  // Cf: the primary colour alone, lit where the square is
    std::vector<std::uint8_t> texel[2];
    // A unit's texel alpha, shown as its red, over the squares whose texture
    // on that unit has alpha; empty where the driver cannot show it.
    std::vector<std::uint8_t> texelAlpha[2];

    // The first byte of the pixel at column x, row y (from the bottom).
    static const std::uint8_t* pixel(const std::vector<std::uint8_t>& frame, std::int32_t width, std::int32_t x,
                                     std::int32_t y) {
        return frame.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    }
};

// The renderer whose read-back draws each of a square's inputs alone.
struct InputReaders {
    Renderer* primary;
    Renderer* texel;
    Renderer* texelAlpha;
};

// Draws `frames.squares` by `drawing` laid out as `placing` into the current
// frame of `frames.width` x `frames.height`, reads it back, and then each
// input alone by its reader. `alphaShown`: the driver can show a texel's
// alpha as colour (the combiner). Leaves the frame cleared and unit 0 in its
// plain mode.
void drawCheckFrames(Renderer& drawing, const InputReaders& readers, SquarePlacing placing,
                     const TextureNames& textures, bool alphaShown, CheckFrames& frames);
