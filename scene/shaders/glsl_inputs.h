// The shaders as they are handed to the user (--export-glsl): the generated
// programs, each opened with a comment listing what it takes, its
// attributes and uniforms, and the values this square gave them, so that a
// porter can set them in another program. The programs the renderer builds
// are the generator's own: their text does not depend on the colours.
#pragma once

#include "scene/shaders/glsl_program.h"

// generateGlsl's programs with the comment on the line after #version (a
// comment before it is allowed by some versions of GLSL only). The comment
// names each declaration as the shader has it; a uniform this square set
// carries its value, each float as the shortest decimal that reads back as
// it: "//   uniform vec4 primaryColour = vec4(0.5957, 0.3333, 0.1, 1.0);
// the colour glColor4f gave". A unit in GL_COMBINE has its scales, written
// into the fragment shader's code, said there.
GlslProgram exportedGlsl(const ShaderState& state, GlslDialect dialect);
