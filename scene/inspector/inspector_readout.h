// What the inspector found under the cross: the square, the inputs as the
// pipeline sampled them at that pixel, what the mode table's equations make
// of them, and the frame's own pixel. Plain data and arithmetic, so it can be
// checked without a window.
#pragma once

#include "scene/equations/agreement.h"
#include "scene/equations/colour.h"
#include "scene/render/renderer_kind.h"
#include "scene/square.h"
#include "scene/view_layout.h"

#include <string>
#include <vector>

struct InspectorReadout {
    ViewSquare square;
    SquareValue value;  // what the square asks of the pipeline; its equations are worked from it
    bool lit = false;
    // The textures on unit 0 and unit 1 (a preview's texture is texture 0),
    // as rows of the catalogue and their file names.
    unsigned texture[2] = {};
    const char* textureName[2] = {"", ""};
    Colour tint;  // the colour given to glColor4f
    // Read back at the pixel: the fragment's primary colour Cf (lit, when
    // lighting is on) and the texels. Where the frame keeps no alpha, Af is
    // the one the pipeline was given; an RGB texel's alpha is 1.
    bool sampled = false;
    Colour fragment;
    bool fragmentAlphaRead = false;  // Af is the frame's, not the one given (see takeFragmentAlpha)
    Texel texel[2];
    // Cc: the environment colour. The modes' squares set none (the default
    // black); a combine square's constant is slot "2"'s colour.
    Texel environment;
    // Worked from the above by the value's equations.
    Colour unit0Result;
    Colour result;
    // The frame's pixel under the cross, when the cross is inside the frame;
    // its alpha only where frameSteps.keepsAlpha.
    bool pixelRead = false;
    Texel pixel;
    FrameSteps frameSteps;  // of the frame the inputs and the pixel were read from
    // Per channel, how far the pixel may lie from C: the inputs' rounding
    // carried through the square's equations, and the frame's step.
    Colour tolerance;
    bool agrees = false;
    // The renderer that drew the frame; for the shaders, the fragment
    // shader's lines that compute the units' results and C for the square.
    RendererKind renderer = RendererKind::fixedFunction;
    std::vector<std::string> shaderLines;
};

// A preview has one unit; grid squares and combinations have two.
inline bool hasSecondUnit(const ViewSquare& square) {
    return square.kind == ViewSquare::Kind::gridSquare || square.kind == ViewSquare::Kind::combination ||
           square.kind == ViewSquare::Kind::combineSquare;
}

// Works C0 and C from the value and the sampled inputs and decides whether
// C agrees with the pixel (every RGB channel within its tolerance, and alpha
// where the frame keeps it).
void workEquations(InspectorReadout& readout);

// A channel as the frame stores it, 0 to 255.
int channelByte(float value);
