/*
 * Works the fixed pipeline's texture equations on the CPU, one channel at a time. Small functions
 * each compute one channel or the alpha, and textureModeTable joins them to their printed text and
 * their GLSL, once for RGB and once for RGBA textures. A mode's GL value leads to its row, the
 * texel's hasAlpha picks the set of equations, and that set runs three times for colour and once
 * for alpha. combineUnits chains two such steps. Nothing here keeps state between calls.
 */
#include "scene/equations/texture_env.h"

#include "scene/equations/table_row.h"

#include <algorithm>

namespace {

// Unnamed parameters are inputs this equation ignores; they stay so that it fits
// ModeColourFunction and can stand in the table.
float texelColour(float, float texel, float, float) { return texel; }
float modulated(float incoming, float texel, float, float) { return incoming * texel; }
// Saturates each channel on its own.
float added(float incoming, float texel, float, float) { return std::min(1.0f, incoming + texel); }
// Texel alpha is the texel's share: incoming 0.8, texel 0.2 and alpha 0.25 give 0.6 + 0.05 = 0.65.
float decalled(float incoming, float texel, float, float texelAlpha) {
    return incoming * (1.0f - texelAlpha) + texel * texelAlpha;
}
float blended(float incoming, float texel, float environment, float) {
    return incoming * (1.0f - texel) + environment * texel;
}

float incomingAlpha(float incoming, float) { return incoming; }
float texelAlphaOnly(float, float texelAlpha) { return texelAlpha; }
float modulatedAlpha(float incoming, float texelAlpha) { return incoming * texelAlpha; }

Colour asColour(const Texel& texel) { return {texel.red, texel.green, texel.blue, texel.alpha}; }

}  // namespace

// With an RGB texel every mode keeps the incoming alpha, and GL_DECAL is
// GL_REPLACE.
constexpr TextureMode textureModeTable[textureModeCount] = {
    {GL_MODULATE, "GL_MODULATE", "GL MODULATE",
     {"C = Cf*Ct", modulated, "A = Af", incomingAlpha, "Ct*Cf", "Af"},
     {"C = Cf*Ct", modulated, "A = Af*At", modulatedAlpha, "Ct*Cf", "At*Af"}, false},
    {GL_ADD, "GL_ADD", "GL ADD", {"C = Cf + Ct", added, "A = Af", incomingAlpha, "min(Ct + Cf, 1.0)", "Af"},
     {"C = Cf + Ct", added, "A = Af*At", modulatedAlpha, "min(Ct + Cf, 1.0)", "At*Af"}, false},
    {GL_DECAL, "GL_DECAL", "GL DECAL", {"C = Ct", texelColour, "A = Af", incomingAlpha, "Ct", "Af"},
     {"C = Cf*(1 - At) + Ct*At", decalled, "A = Af", incomingAlpha, "Ct*At + Cf*(1.0 - At)", "Af"}, false},
    {GL_BLEND, "GL_BLEND", "GL BLEND",
     {"C = Cf*(1 - Ct) + Cc*Ct", blended, "A = Af", incomingAlpha, "Cc*Ct + Cf*(1.0 - Ct)", "Af"},
     {"C = Cf*(1 - Ct) + Cc*Ct", blended, "A = Af*At", modulatedAlpha, "Cc*Ct + Cf*(1.0 - Ct)", "At*Af"}, true},
    {GL_REPLACE, "GL_REPLACE", "GL REPLACE", {"C = Ct", texelColour, "A = Af", incomingAlpha, "Ct", "Af"},
     {"C = Ct", texelColour, "A = At", texelAlphaOnly, "Ct", "At"}, false},
};
// A row left out of the initialiser would leave the last one zeroed, so its value of 0 stops the
// build.
static_assert(textureModeTable[textureModeCount - 1].value != 0, "a row for every mode");

int textureModeIndex(GLint mode) { return rowWithValue(textureModeTable, mode); }

Colour applyTextureMode(const TextureMode& mode, const Colour& incoming, const Texel& texel,
                        const Colour& environment) {
    const ModeEquations& equations = texel.hasAlpha ? mode.rgbaTexture : mode.rgbTexture;
    // An RGB texel's own alpha field is ignored in favour of 1.
    const float texelAlpha = texel.hasAlpha ? texel.alpha : 1.0f;
    return {equations.colour(incoming.red, texel.red, environment.red, texelAlpha),
            equations.colour(incoming.green, texel.green, environment.green, texelAlpha),
            equations.colour(incoming.blue, texel.blue, environment.blue, texelAlpha),
            equations.alpha(incoming.alpha, texelAlpha)};
}

Colour applyTextureMode(GLenum mode, const Colour& fragment, const Texel& texel, const Texel& environment) {
    const int row = textureModeIndex(static_cast<GLint>(mode));
    // The row is tested before it indexes the table, since an unknown mode gives -1.
    return row < 0 ? fragment : applyTextureMode(textureModeTable[row], fragment, texel, asColour(environment));
}

Colour combineUnits(const Colour& fragment, GLenum unit0Mode, const Texel& texel0, GLenum unit1Mode,
                    const Texel& texel1) {
    // The inner call is unit 0. With inputs within 0 to 1 every equation stays there, so nothing
    // is clamped between the units.
    return applyTextureMode(unit1Mode, applyTextureMode(unit0Mode, fragment, texel0), texel1);
}
