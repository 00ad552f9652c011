// A view as the squares it is made of: where each is, what it asks of the
// pipeline and which square of the view it is. Made into fixed room, so a
// frame allocates nothing.
#pragma once

#include "scene/square.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"

#include <algorithm>
#include <cstdint>

struct Square {
    ViewSquare identity;  // its place and what it is in its view
    SquareValue value;
};

// What the views make their squares from: the slots' textures as the units
// get them (after S's swap), the slots' colours, the lighting.
struct ViewInputs {
    std::uint32_t unitTexture[2] = {};
    Colour slotColour[2];
    bool lit = false;
};

struct ViewSquares {
    // Two previews and the largest view's squares.
    static constexpr int capacity =
        2 + std::max({textureModeCount * textureModeCount, combineFunctionCount * combineScaleCount, combinationCount});
    Square squares[capacity];
    int count = 0;

    void add(const ViewSquare& identity, const SquareValue& value);
};
