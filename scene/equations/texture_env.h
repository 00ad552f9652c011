// The texture environment: the five modes the views combine, each with what
// it computes for an RGB and for an RGBA texture (OpenGL 1.3's texture
// functions, GL_ADD from GL_EXT_texture_env_add). The views draw the table's
// modes, and the same equations, worked on the CPU, say what the driver
// should have drawn.
#pragma once

#include "platform/opengl.h"
#include "scene/equations/colour.h"

#include <cstddef>

struct TextureMode {
    GLint value;        // GL_MODULATE …
    const char* name;   // as a program names it: "GL_MODULATE"
    const char* label;  // as the grid view names it
    // C: the unit's result; Cf: what reaches the unit; Ct: the texel; Cc: the
    // environment colour. An RGB texture has no alpha of its own (At = 1).
    const char* rgbEquation;
    const char* alphaEquation;
    // With an RGBA texture (a picture the user added, with transparency).
    const char* rgbaRgbEquation;
    const char* rgbaAlphaEquation;
};

// In the grid's order: rows are unit 0's mode, columns unit 1's.
inline constexpr TextureMode textureModeTable[] = {
    {GL_MODULATE, "GL_MODULATE", "GL MODULATE", "C = Cf*Ct", "A = Af", "C = Cf*Ct", "A = Af*At"},
    {GL_ADD, "GL_ADD", "GL ADD", "C = Cf + Ct", "A = Af", "C = Cf + Ct", "A = Af*At"},
    {GL_DECAL, "GL_DECAL", "GL DECAL", "C = Ct", "A = Af", "C = Cf*(1 - At) + Ct*At", "A = Af"},
    {GL_BLEND, "GL_BLEND", "GL BLEND", "C = Cf*(1 - Ct) + Cc*Ct", "A = Af", "C = Cf*(1 - Ct) + Cc*Ct", "A = Af*At"},
    {GL_REPLACE, "GL_REPLACE", "GL REPLACE", "C = Ct", "A = Af", "C = Ct", "A = At"},
};
inline constexpr int textureModeCount = static_cast<int>(sizeof textureModeTable / sizeof textureModeTable[0]);

// The row of `mode` in the table, or -1.
constexpr int textureModeIndex(GLint mode) {
    for (int index = 0; index < textureModeCount; ++index) {
        if (textureModeTable[index].value == mode) {
            return index;
        }
    }
    return -1;
}

// What a unit in `mode` passes on for the incoming `fragment`, a `texel` and
// the environment colour; a mode outside the table passes the fragment on.
Colour applyTextureMode(GLenum mode, const Colour& fragment, const Texel& texel, const Texel& environment = Texel{});

// Unit 0 on `texel0`, then unit 1 on `texel1` with unit 0's result as its
// fragment; both with a black environment colour.
Colour combineUnits(const Colour& fragment, GLenum unit0Mode, const Texel& texel0, GLenum unit1Mode,
                    const Texel& texel1);
