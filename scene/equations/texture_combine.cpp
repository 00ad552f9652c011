#include "scene/equations/texture_combine.h"

#include <algorithm>

namespace {

float clamped(float value) { return std::min(1.0f, std::max(0.0f, value)); }

}  // namespace

Colour applyCombine(int function, float scale, const Colour& previous, const Texel& texel, const Colour& constant) {
    const float arg0[3] = {previous.red, previous.green, previous.blue};
    const float arg1[3] = {texel.red, texel.green, texel.blue};
    const float arg2 = constant.alpha;
    const GLint value = function >= 0 && function < combineFunctionCount ? combineFunctionTable[function].value : 0;
    const float texelAlpha = texel.hasAlpha ? texel.alpha : 1.0f;
    float alpha = previous.alpha * texelAlpha;
    float rgb[3] = {};
    const float dot = 4.0f * ((arg0[0] - 0.5f) * (arg1[0] - 0.5f) + (arg0[1] - 0.5f) * (arg1[1] - 0.5f) +
                              (arg0[2] - 0.5f) * (arg1[2] - 0.5f));
    for (int channel = 0; channel < 3; ++channel) {
        const float a = arg0[channel];
        const float b = arg1[channel];
        switch (value) {
        case GL_REPLACE: rgb[channel] = a; break;
        case GL_MODULATE: rgb[channel] = a * b; break;
        case GL_ADD: rgb[channel] = a + b; break;
        case GL_ADD_SIGNED_ARB: rgb[channel] = a + b - 0.5f; break;
        case GL_INTERPOLATE_ARB: rgb[channel] = a * arg2 + b * (1.0f - arg2); break;
        case GL_SUBTRACT_ARB: rgb[channel] = a - b; break;
        case GL_DOT3_RGB_ARB:
        case GL_DOT3_RGBA_ARB: rgb[channel] = dot; break;
        default: rgb[channel] = a; break;
        }
        rgb[channel] = clamped(rgb[channel] * scale);
    }
    if (value == GL_DOT3_RGBA_ARB) {
        alpha = dot;
    }
    return {rgb[0], rgb[1], rgb[2], clamped(alpha * combineAlphaScale)};
}
