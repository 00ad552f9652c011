// The texture combiner (GL_COMBINE, from GL_ARB_texture_env_combine and
// GL_ARB_texture_env_dot3, core in OpenGL 1.3): each function with what it
// computes from its three arguments. The combine view uses it on unit 1 with
// Arg0 the previous unit's result C0, Arg1 texture 1's texel Ct1 and Arg2 the
// constant colour's alpha Ac (slot "2"'s colour), and shows each function at
// every scale of the table; the equations' texts use those names.
#pragma once

#include "platform/opengl.h"
#include "scene/equations/colour.h"
#include "scene/square.h"

// The RGB of a function's result from its arguments' RGB (alpha unused).
using CombineColourFunction = Colour (*)(const Colour& arg0, const Colour& arg1, const Colour& arg2);
// One channel of its result from that channel of each argument.
using CombineChannelFunction = float (*)(float arg0, float arg1, float arg2);

struct CombineFunction {
    GLint value;           // GL_INTERPOLATE_ARB …
    const char* name;      // as a program names it: "GL_INTERPOLATE"
    const char* label;     // as the combine view names its column
    const char* equation;  // the RGB result before scaling and clamping
    CombineColourFunction colour;
    // As GL_COMBINE_ALPHA; null for the dot products, which it does not take.
    CombineChannelFunction alpha;
    bool readsArg2;        // GL_INTERPOLATE: the constant's alpha in the view
    bool colourIntoAlpha;  // GL_DOT3_RGBA: the unscaled result is the alpha too
    // The result in GLSL from Arg0, Arg1, Arg2 (vec4 for RGB, of which the
    // line keeps .rgb; float for alpha), its operands and constants as the
    // fixed pipeline's program has them; the arguments it does not name it
    // does not read.
    const char* glsl;
    // Its result can leave [0, 1], so it is clamped even unscaled.
    bool leavesRange;
    // Each channel of its result is worked from all three of the arguments'
    // (the dot products), not from that channel alone.
    bool mixesChannels;
};

// In the view's column order.
inline constexpr int combineFunctionCount = 8;
extern const CombineFunction combineFunctionTable[combineFunctionCount];

// The row of `function` in the table, or -1.
int combineFunctionIndex(GLint function);

// GL_RGB_SCALE_ARB of the view's rows, top row first.
inline constexpr float combineScales[] = {1.0f, 2.0f, 4.0f};
inline constexpr int combineScaleCount = static_cast<int>(sizeof combineScales / sizeof combineScales[0]);
// GL_ALPHA_SCALE_ARB: the view leaves it at its default on every row.
inline constexpr float combineAlphaScale = 1.0f;

// What a combiner's sources hold at a fragment.
struct CombineSourceColours {
    Colour texture;   // the unit's texel; an RGB texel's alpha is 1
    Colour constant;  // the unit's environment colour
    Colour primary;   // the fragment's colour
    Colour previous;  // the previous unit's result (the fragment's at unit 0)
};

// What a unit in GL_COMBINE with `setting` passes on: each argument from its
// source and operand, the RGB and alpha functions, each scaled by its scale
// and clamped to [0, 1].
Colour applyCombiner(const CombinerSetting& setting, const CombineSourceColours& sources);

// The combiner the combine view gives unit 1 for `function` (a row of the
// table) at `scale`: Arg0 previous, Arg1 texture, Arg2 the constant's alpha;
// alpha GL_MODULATE of OpenGL's default sources.
CombinerSetting combineViewSetting(int function, float scale);
