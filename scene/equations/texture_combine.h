// The texture combiner (GL_COMBINE, from GL_ARB_texture_env_combine and
// GL_ARB_texture_env_dot3, core in OpenGL 1.3) as the combine view uses it on
// unit 1: Arg0 is the previous unit's result C0, Arg1 texture 1's texel Ct1,
// Arg2 the constant colour's alpha Ac (slot "2"'s colour). Each function with
// its equation in those names; the view shows each at every scale of the
// table. The same equations, worked on the CPU, say what the driver should
// have drawn.
#pragma once

#include "scene/equations/texture_env.h"

struct CombineFunction {
    GLint value;           // GL_INTERPOLATE_ARB …
    const char* name;      // as a program names it: "GL_INTERPOLATE"
    const char* label;     // as the combine view names its column
    const char* equation;  // the RGB result before scaling and clamping
};

// In the view's column order.
inline constexpr CombineFunction combineFunctionTable[] = {
    {GL_REPLACE, "GL_REPLACE", "REPLACE", "C0"},
    {GL_MODULATE, "GL_MODULATE", "MODULATE", "C0*Ct1"},
    {GL_ADD, "GL_ADD", "ADD", "C0 + Ct1"},
    {GL_ADD_SIGNED_ARB, "GL_ADD_SIGNED", "ADD SIGNED", "C0 + Ct1 - 0.5"},
    {GL_INTERPOLATE_ARB, "GL_INTERPOLATE", "INTERPOLATE", "C0*Ac + Ct1*(1 - Ac)"},
    {GL_SUBTRACT_ARB, "GL_SUBTRACT", "SUBTRACT", "C0 - Ct1"},
    {GL_DOT3_RGB_ARB, "GL_DOT3_RGB", "DOT3 RGB", "4*dot(C0 - 0.5, Ct1 - 0.5)"},
    {GL_DOT3_RGBA_ARB, "GL_DOT3_RGBA", "DOT3 RGBA", "4*dot(C0 - 0.5, Ct1 - 0.5)"},
};
inline constexpr int combineFunctionCount =
    static_cast<int>(sizeof combineFunctionTable / sizeof combineFunctionTable[0]);

// GL_RGB_SCALE_ARB of the view's rows, top row first.
inline constexpr float combineScales[] = {1.0f, 2.0f, 4.0f};
inline constexpr int combineScaleCount = static_cast<int>(sizeof combineScales / sizeof combineScales[0]);
// GL_ALPHA_SCALE_ARB: the view leaves it at its default on every row.
inline constexpr float combineAlphaScale = 1.0f;

// What unit 1 passes on in function `function` (a row of the table) at
// `scale`: the RGB result scaled by `scale` and clamped to [0, 1]; alpha is
// GL_MODULATE of the same sources (A0*At1), except that GL_DOT3_RGBA puts the
// dot product into alpha too, both scaled by GL_ALPHA_SCALE, not `scale`.
Colour applyCombine(int function, float scale, const Colour& previous, const Texel& texel, const Colour& constant);
