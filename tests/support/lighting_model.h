// A CPU model of the scene's per-vertex lighting, beside the texture
// environment's own equations: the tests predict pixels with both instead of
// trusting the driver's arithmetic.
#pragma once

#include "scene/equations/texture_env.h"

#include <ostream>

// The lit colour of a vertex under the scene's lighting: light model ambient 0.3,
// light 0 a directional light from (1, 1, 0) with diffuse 1.5, default ambient
// (0) and specular (1), material ambient and diffuse 1, specular 0.9, shininess
// 128, a viewer at infinity. The normal is taken as given, not normalised, as
// GL does without GL_NORMALIZE; the modelview is a translation, so eye space
// and object space share their directions.
Colour litVertexColour(float normalX, float normalY, float normalZ);

std::ostream& operator<<(std::ostream& out, const Colour& colour);
std::ostream& operator<<(std::ostream& out, const Texel& texel);
