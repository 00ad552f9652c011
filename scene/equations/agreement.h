// Whether a frame's pixel agrees with a square's equations. The inputs are
// read back from a frame, so each is known only to within its rounding; the
// pixel may lie anywhere the equations take those inputs' ranges, plus the
// frame's own step. A steep equation (GL_DOT3 at scale 4 multiplies an input's
// step by up to 16) allows more, a flat one less.
#pragma once

#include "scene/equations/colour.h"
#include "scene/equations/square_equations.h"
#include "scene/square.h"

// A square's equations. The program's are evaluateSquare; another function
// of this shape is another model to hold the same pixel against.
using SquareEquations = SquareResult (*)(const SquareValue& value, const SquareInputs& inputs);

// One step of each channel of a frame (1/255 at 8 bits, 1/31 at 5), and
// whether it keeps alpha at all: a frame with alpha bits has the fragment's
// alpha and the pixel's read back, and C's alpha is held against the pixel's.
struct FrameSteps {
    float red = 1.0f / 255.0f;
    float green = 1.0f / 255.0f;
    float blue = 1.0f / 255.0f;
    float alpha = 1.0f / 255.0f;
    bool keepsAlpha = false;
};

struct Agreement {
    SquareResult worked;  // from the inputs as read
    Colour tolerance;     // per channel, how far the pixel may lie from C
    bool agrees = false;  // every channel the frame keeps within it: RGB, and alpha where it has alpha
};

// Works `equations` on the inputs and holds C against the pixel. The inputs
// (Cf, its alpha where the frame keeps alpha, and the texels of the units
// that are on) were read back through a frame of `steps`; the pixel is in one.
Agreement judgeAgreement(SquareEquations equations, const SquareValue& value, const SquareInputs& inputs,
                         const Texel& pixel, const FrameSteps& steps);

// judgeAgreement's answer alone, and C worked from the inputs as read, found
// with no more of the inputs' corners than it takes: a pixel within a frame
// step of C needs none. For checking a frame pixel by pixel.
bool pixelAgrees(SquareEquations equations, const SquareValue& value, const SquareInputs& inputs,
                 const Texel& pixel, const FrameSteps& steps, SquareResult& worked);

// Takes Af into `inputs` from `given`, the alpha the pipeline was given,
// and `read`, the frame's: the given one where the frame keeps no alpha or
// shows it (within half a step), so that it adds no input to walk; else the
// frame's, read.
void takeFragmentAlpha(SquareInputs& inputs, float given, float read, const FrameSteps& steps);

// Whether `value` lies within `tolerance` of `expected`.
bool withinTolerance(float expected, float value, float tolerance);
