#include "scene/equations/texture_env.h"

#include <algorithm>

namespace {

Colour withChannels(float red, float green, float blue, float alpha) { return {red, green, blue, alpha}; }

}  // namespace

Colour applyTextureMode(GLenum mode, const Colour& fragment, const Texel& texel, const Texel& environment) {
    // With an RGB texel every mode keeps the fragment's alpha and GL_DECAL
    // is GL_REPLACE.
    const float texelAlpha = texel.hasAlpha ? texel.alpha : 1.0f;
    const float keptAlpha = fragment.alpha * texelAlpha;
    switch (mode) {
        case GL_REPLACE:
            return withChannels(texel.red, texel.green, texel.blue, texel.hasAlpha ? texel.alpha : fragment.alpha);
        case GL_DECAL:
            return withChannels(fragment.red * (1.0f - texelAlpha) + texel.red * texelAlpha,
                                fragment.green * (1.0f - texelAlpha) + texel.green * texelAlpha,
                                fragment.blue * (1.0f - texelAlpha) + texel.blue * texelAlpha, fragment.alpha);
        case GL_MODULATE:
            return withChannels(fragment.red * texel.red, fragment.green * texel.green, fragment.blue * texel.blue,
                                keptAlpha);
        case GL_BLEND:
            return withChannels(fragment.red * (1.0f - texel.red) + environment.red * texel.red,
                                fragment.green * (1.0f - texel.green) + environment.green * texel.green,
                                fragment.blue * (1.0f - texel.blue) + environment.blue * texel.blue, keptAlpha);
        case GL_ADD:
            return withChannels(std::min(1.0f, fragment.red + texel.red), std::min(1.0f, fragment.green + texel.green),
                                std::min(1.0f, fragment.blue + texel.blue), keptAlpha);
        default:
            return fragment;
    }
}

Colour combineUnits(const Colour& fragment, GLenum unit0Mode, const Texel& texel0, GLenum unit1Mode,
                    const Texel& texel1) {
    return applyTextureMode(unit1Mode, applyTextureMode(unit0Mode, fragment, texel0), texel1);
}
