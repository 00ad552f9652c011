/*
 * Evaluates the fixed-function lighting sum for one vertex, ambient plus diffuse plus highlight,
 * clamped to a grey, and prints colours and texels to streams.
 */
#include "support/lighting_model.h"

#include <algorithm>
#include <cmath>

namespace {

float clamped(float value) { return std::clamp(value, 0.0f, 1.0f); }

struct Direction {
    float x, y, z;
};

float dot(const Direction& a, const Direction& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The vector must not be zero, since its length is the divisor.
Direction normalised(const Direction& d) {
    const float length = std::sqrt(dot(d, d));
    return {d.x / length, d.y / length, d.z / length};
}

}  // namespace

Colour litVertexColour(float normalX, float normalY, float normalZ) {
    // The material's ambient and diffuse of 1 and the light's ambient of 0 drop out.
    constexpr float modelAmbient = 0.3f;
    constexpr float lightDiffuse = 1.5f;
    constexpr float lightSpecular = 1.0f;
    constexpr float materialSpecular = 0.9f;
    constexpr float shininess = 128.0f;
    const Direction normal{normalX, normalY, normalZ};
    const Direction toLight = normalised({1.0f, 1.0f, 0.0f});
    // A viewer at infinity lies along (0, 0, 1), hence the 1 added to z; the result is about (0.5,
    // 0.5, 0.707).
    const Direction halfway = normalised({toLight.x, toLight.y, toLight.z + 1.0f});

    const float facing = dot(normal, toLight);
    const float diffuse = lightDiffuse * std::max(0.0f, facing);
    // GL adds the highlight wherever the normal is not perpendicular to the light.
    const float highlight = std::pow(std::max(0.0f, dot(normal, halfway)), shininess);
    const float specular = facing != 0.0f ? lightSpecular * materialSpecular * highlight : 0.0f;
    // Normal (0, 0, 1) has facing 0 and gives 0.3; normal (1, 0, 0) gives 0.3 + 1.5 * 0.707 =
    // 1.36, clamped to 1.
    const float grey = clamped(modelAmbient + diffuse + specular);
    return {grey, grey, grey, 1.0f};
}

std::ostream& operator<<(std::ostream& out, const Colour& colour) {
    return out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ", " << colour.alpha << ")";
}

std::ostream& operator<<(std::ostream& out, const Texel& texel) {
    return out << "(" << texel.red << ", " << texel.green << ", " << texel.blue << ")";
}
