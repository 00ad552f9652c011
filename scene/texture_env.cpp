/*
 * Predicts in floats the colour that the fixed texture environment modes give for RGB textures.
 * Each mode works channel by channel on red, green and blue and passes the fragment's alpha
 * through. Two units are modelled by feeding the first result in as the second unit's fragment.
 */
#include "scene/texture_env.h"

#include <algorithm>

namespace {

Colour withChannels(const Colour& fragment, float red, float green, float blue) {
    return {red, green, blue, fragment.alpha};
}

}  // namespace

Colour applyTextureMode(GLenum mode, const Colour& fragment, const Texel& texel, const Texel& environment) {
    // An RGB texel has alpha 1, so every mode keeps the fragment's alpha.
    switch (mode) {
        // Decal mixes by the texel's alpha, and with that at 1 it equals replace.
        case GL_REPLACE:
        case GL_DECAL:
            return withChannels(fragment, texel.red, texel.green, texel.blue);
        case GL_MODULATE:
            return withChannels(fragment, fragment.red * texel.red, fragment.green * texel.green,
                                fragment.blue * texel.blue);
        // The texel weighs fragment against environment: fragment 0.5, texel 0.25 and environment
        // 1 give 0.5 * 0.75 + 1 * 0.25 = 0.625.
        case GL_BLEND:
            return withChannels(fragment, fragment.red * (1.0f - texel.red) + environment.red * texel.red,
                                fragment.green * (1.0f - texel.green) + environment.green * texel.green,
                                fragment.blue * (1.0f - texel.blue) + environment.blue * texel.blue);
        // Only a sum can pass 1 when the inputs are within 0 to 1, so only this case clamps: 0.75
        // + 0.5 gives 1.
        case GL_ADD:
            return withChannels(fragment, std::min(1.0f, fragment.red + texel.red),
                                std::min(1.0f, fragment.green + texel.green),
                                std::min(1.0f, fragment.blue + texel.blue));
        default:
            return fragment;
    }
}

// Order matters: with fragment and both texels at 0.5, modulate then add gives 0.75, add then
// modulate gives 0.5.
Colour combineUnits(const Colour& fragment, GLenum unit0Mode, const Texel& texel0, GLenum unit1Mode,
                    const Texel& texel1) {
    return applyTextureMode(unit1Mode, applyTextureMode(unit0Mode, fragment, texel0), texel1);
}
