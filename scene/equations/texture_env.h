// The texture environment: the five modes the views combine, each with what
// it computes for an RGB and for an RGBA texture (OpenGL 1.3's texture
// functions, GL_ADD from GL_EXT_texture_env_add). The views draw the table's
// modes, and the same equations, worked on the CPU, say what the driver
// should have drawn.
#pragma once

#include "platform/opengl.h"
#include "scene/equations/colour.h"

// One channel of a unit's result from that channel of the incoming colour
// (Cf), the texel (Ct) and the environment colour (Cc), and the texel's
// alpha At.
using ModeColourFunction = float (*)(float incoming, float texel, float environment, float texelAlpha);
// The unit's alpha from the incoming alpha (Af) and the texel's (At).
using ModeAlphaFunction = float (*)(float incoming, float texelAlpha);

// What a mode does with one kind of texture: each equation as a program
// writes it (C: the unit's result), as the CPU works it, and as GLSL
// computes it. The GLSL is an expression in Cf, Ct, Cc (vec4) and Af, At
// (float), its operands in the order the fixed pipeline takes them: the
// driver's compiler fuses and regroups a program by the order it is given.
struct ModeEquations {
    const char* colourText;
    ModeColourFunction colour;
    const char* alphaText;
    ModeAlphaFunction alpha;
    const char* colourGlsl;
    const char* alphaGlsl;
};

struct TextureMode {
    GLint value;        // GL_MODULATE …
    const char* name;   // as a program names it: "GL_MODULATE"
    const char* label;  // as the grid view names it
    // An RGB texture has no alpha of its own (At = 1).
    ModeEquations rgbTexture;
    // With an RGBA texture (a picture the user added, with transparency).
    ModeEquations rgbaTexture;
    bool readsEnvironment;  // Cc, GL_TEXTURE_ENV_COLOR
};

// In the grid's order: rows are unit 0's mode, columns unit 1's.
inline constexpr int textureModeCount = 5;
extern const TextureMode textureModeTable[textureModeCount];

// The row of `mode` in the table, or -1.
int textureModeIndex(GLint mode);

// What a unit in the table's row `mode` passes on for the incoming colour,
// a texel and the environment colour.
Colour applyTextureMode(const TextureMode& mode, const Colour& incoming, const Texel& texel,
                        const Colour& environment);

// The same for a mode by its GL value; a mode outside the table passes the
// fragment on.
Colour applyTextureMode(GLenum mode, const Colour& fragment, const Texel& texel, const Texel& environment = Texel{});

// Unit 0 on `texel0`, then unit 1 on `texel1` with unit 0's result as its
// fragment; both with a black environment colour.
Colour combineUnits(const Colour& fragment, GLenum unit0Mode, const Texel& texel0, GLenum unit1Mode,
                    const Texel& texel1);
