// Whether a frame's pixel agrees with a square's equations. The inputs are
// read back from a frame, so each is known only to within its rounding; the
// pixel may lie anywhere the equations take those inputs' ranges, plus the
// frame's own step. A steep equation (GL_DOT3 at scale 4 multiplies an input's
// step by up to 16) allows more, a flat one less.
#pragma once

#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"

// What a square's equations take in, as read back at the pixel. The
// environment colour and an unlit fragment's alpha are given, not read back.
struct SquareInputs {
    Colour fragment;
    Texel texel[2];
    Texel environment;
};

// What they give: unit 0's result C0 and the square's C.
struct SquareResult {
    Colour unit0;
    Colour final;
};

// A square's equations. The program's are squareEquations; another function
// of this shape is another model to hold the same pixel against.
using SquareEquations = SquareResult (*)(const ViewSquare& square, const SquareInputs& inputs);

// The texture environment's and the combiner's rows for this square: a preview
// is unit 0 alone in GL_MODULATE, a grid square or combination two units in
// their modes, a combine square unit 1 in its function and scale.
SquareResult squareEquations(const ViewSquare& square, const SquareInputs& inputs);

// One step of each channel of a frame (1/255 at 8 bits, 1/31 at 5).
struct FrameSteps {
    float red = 1.0f / 255.0f;
    float green = 1.0f / 255.0f;
    float blue = 1.0f / 255.0f;
    float alpha = 1.0f / 255.0f;
};

struct Agreement {
    SquareResult worked;  // from the inputs as read
    Colour tolerance;     // per channel, how far the pixel may lie from C
    bool agrees = false;  // every RGB channel of the pixel within it
};

// Works `equations` on the inputs and holds C against the pixel. The inputs
// were read back through a frame of `steps`; the pixel is in one.
Agreement judgeAgreement(SquareEquations equations, const ViewSquare& square, const SquareInputs& inputs,
                         const Texel& pixel, const FrameSteps& steps);

// Whether `value` lies within `tolerance` of `expected`.
bool withinTolerance(float expected, float value, float tolerance);
