// The fragment shader's equations: one line per unit that is on, written
// from the mode and combine function tables.
#pragma once

#include "scene/equations/texture_combine.h"
#include "scene/shaders/glsl_program.h"

#include <string>
#include <vector>

// Whether the function's GLSL reads Arg0, Arg1 or Arg2 (`argument`).
bool functionReadsArgument(const CombineFunction& function, int argument);

// Whether the unit reads its environment colour (GL_BLEND, or a combiner
// argument from GL_CONSTANT).
bool unitReadsEnvironment(const ShaderState& state, int unit);

// The lines computing each unit's result (C0 for unit 0 when unit 1 follows,
// C for the last), or C from Cf where no unit is on.
std::vector<std::string> unitEquationLines(const ShaderState& state);
