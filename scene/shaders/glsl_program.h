// GLSL programs written from a square's value: a vertex and a fragment
// shader that draw what the fixed-function pipeline draws for it, from the
// same mode and combine tables the equations use. Readable by design: the
// inputs carry the inspector's names (Cf, Ct0, Ct1, Cc, C0, C) and each unit's
// equation is one line.
#pragma once

#include "scene/square.h"

#include <string>
#include <vector>

enum class GlslDialect {
    desktop110,  // GLSL 1.10: OpenGL 2.0
    es100,       // GLSL ES 1.00: OpenGL ES 2.0 and WebGL 1
};

// What a square's program depends on: its value but for the colours (they
// are uniforms) and the textures (they are bound), and whether each unit's
// texture has alpha of its own.
struct ShaderState {
    SquareValue value;
    bool rgbaTexture[2] = {false, false};
};
// True when both states are drawn by the same program.
bool sameProgram(const ShaderState& a, const ShaderState& b);

struct GlslProgram {
    std::string vertex;
    std::string fragment;
};
GlslProgram generateGlsl(const ShaderState& state, GlslDialect dialect);

// What the generated programs take from the renderer. Vertex attributes, by
// the locations the renderer binds them to before linking:
enum GlslAttribute { positionAttribute, texCoord0Attribute, texCoord1Attribute, normalAttribute, glslAttributeCount };
inline constexpr const char* glslAttributeNames[glslAttributeCount] = {"position", "texCoord0", "texCoord1", "normal"};
// position: vec2, the corner as glVertex2i gives it (the square's own units);
// texCoord0, texCoord1: vec2 (declared for the units that are on); normal:
// vec3 (declared when lit).
//
// Uniforms, each declared only where the state reads it:
//   mat4 modelViewProjection  the projection times the modelview matrix
//   vec4 primaryColour        the colour glColor4f gives (unlit squares)
//   sampler2D texture0, texture1
//   vec4 the environment colour of a unit, named by environmentUniform.
inline constexpr const char* modelViewProjectionUniform = "modelViewProjection";
inline constexpr const char* primaryColourUniform = "primaryColour";
inline constexpr const char* textureUniforms[2] = {"texture0", "texture1"};
// The name of unit `unit`'s environment colour (GL_TEXTURE_ENV_COLOR): "Cc"
// where only that unit reads one, "Cc0" and "Cc1" where both do; null where
// the unit reads none.
const char* environmentUniform(const ShaderState& state, int unit);

// The fragment shader's lines that compute the unit results and C, as they
// stand in it without their indentation, for the inspector's panel.
std::vector<std::string> fragmentEquationLines(const ShaderState& state);
