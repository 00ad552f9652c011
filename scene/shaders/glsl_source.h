// What the vertex and the fragment shader writers share: the opening lines
// of a shader, the comment naming its state, and numbers written so that
// the compiler reads back the same float.
#pragma once

#include "scene/shaders/glsl_program.h"

#include <string>

enum class GlslStage { vertex, fragment };

// The version line (and in the fragment shader of ES, the precision) and the
// comment naming the state.
std::string glslOpening(const ShaderState& state, GlslDialect dialect, GlslStage stage);

// The shortest decimal that reads back as `value`, with a point: "0.3", "2.0".
std::string glslFloat(float value);

// Whether a unit of the state draws.
inline bool unitOn(const ShaderState& state, int unit) { return state.value.unit[unit].on; }

std::string vertexShader(const ShaderState& state, GlslDialect dialect);
std::string fragmentShader(const ShaderState& state, GlslDialect dialect);
