// A square's equations: what its value makes of the fragment's colour and
// the units' texels, unit by unit, as the pipeline works them.
#pragma once

#include "scene/equations/colour.h"
#include "scene/square.h"

// What a square's equations take in at a pixel: the fragment's colour Cf
// (lit, when lighting is on) and each unit's texel.
struct SquareInputs {
    Colour fragment;
    Texel texel[2];
    // Af is the frame's, read back, rather than the one the pipeline was
    // given: known only to within its rounding, as the other inputs are.
    bool fragmentAlphaRead = false;
};

// What they give: unit 0's result C0 and the square's C.
struct SquareResult {
    Colour unit0;
    Colour final;
};

// Each unit that is on works on the one before it (unit 0 on Cf) in its mode
// or its combiner; a unit that is off passes its input on.
SquareResult evaluateSquare(const SquareValue& value, const SquareInputs& inputs);
