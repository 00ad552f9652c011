// A CPU model of the fixed-function steps that colour the combination views:
// the texture environment modes on RGB textures, chained over two units, and
// the per-vertex lighting of the scene's light and material. The tests
// predict pixels with it instead of trusting the driver's arithmetic.
#pragma once

#include "platform/opengl.h"

#include <ostream>

struct Colour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};

// A texel of an RGB texture: its alpha is always 1.
struct Texel {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

// What a unit in `mode` (GL_REPLACE, GL_MODULATE, GL_DECAL, GL_BLEND or GL_ADD)
// passes on for the incoming `fragment`, an RGB `texel` and the environment colour.
Colour applyTextureMode(GLenum mode, const Colour& fragment, const Texel& texel,
                        const Texel& environment = Texel{});

// Unit 0 on `texel0`, then unit 1 on `texel1` with unit 0's result as its fragment;
// both with a black environment colour.
Colour combineUnits(const Colour& fragment, GLenum unit0Mode, const Texel& texel0, GLenum unit1Mode,
                    const Texel& texel1);

// The lit colour of a vertex under the scene's lighting: light model ambient 0.3,
// light 0 a directional light from (1, 1, 0) with diffuse 1.5, default ambient
// (0) and specular (1), material ambient and diffuse 1, specular 0.9, shininess
// 128, a viewer at infinity. The normal is taken as given, not normalised, as
// GL does without GL_NORMALIZE; the modelview is a translation, so eye space
// and object space share their directions.
Colour litVertexColour(float normalX, float normalY, float normalZ);

std::ostream& operator<<(std::ostream& out, const Colour& colour);
std::ostream& operator<<(std::ostream& out, const Texel& texel);
