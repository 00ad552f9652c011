// The vertex shader: the corner through the projection and the modelview,
// each unit's texture coordinates, and the fragment's colour, lit as the
// fixed pipeline lights it.
#include "scene/lighting.h"
#include "scene/shaders/glsl_source.h"

#include <cmath>

namespace {

struct Vector {
    float x, y, z;
};

// As the driver normalises the light's directions: by the reciprocal of the
// length, in floats.
Vector normalised(Vector vector) {
    const float lengthSquared = vector.x * vector.x + vector.y * vector.y + vector.z * vector.z;
    const float scale = 1.0f / std::sqrt(lengthSquared);
    return {vector.x * scale, vector.y * scale, vector.z * scale};
}

std::string vec3Literal(Vector vector) {
    return "vec3(" + glslFloat(vector.x) + ", " + glslFloat(vector.y) + ", " + glslFloat(vector.z) + ")";
}

Vector product(const float (&a)[4], const float (&b)[4]) { return {a[0] * b[0], a[1] * b[1], a[2] * b[2]}; }

// The light and material folded as the fixed pipeline folds them before
// drawing: a directional light with a viewer at infinity, no emission.
std::string lightingConstants() {
    const ProgramLighting& light = programLighting;
    const Vector sceneAmbient = product(light.modelAmbient, light.materialAmbientAndDiffuse);
    const Vector lightAmbient = product(light.lightAmbient, light.materialAmbientAndDiffuse);
    const Vector ambient = {lightAmbient.x + sceneAmbient.x, lightAmbient.y + sceneAmbient.y,
                            lightAmbient.z + sceneAmbient.z};
    const Vector direction = normalised({light.lightPosition[0], light.lightPosition[1], light.lightPosition[2]});
    const Vector halfway = normalised({direction.x, direction.y, direction.z + 1.0f});
    return "const vec3 lightDirection = " + vec3Literal(direction) + ";\n" +
           "const vec3 halfVector = " + vec3Literal(halfway) + ";\n" +
           "const vec3 ambientColour = " + vec3Literal(ambient) + ";\n" +
           "const vec3 diffuseColour = " + vec3Literal(product(light.lightDiffuse, light.materialAmbientAndDiffuse)) +
           ";\n" + "const vec3 specularColour = " +
           vec3Literal(product(light.lightSpecular, light.materialSpecular)) + ";\n" +
           "const float shininess = " + glslFloat(light.materialShininess) + ";\n" +
           "const float materialAlpha = " + glslFloat(light.materialAmbientAndDiffuse[3]) + ";\n";
}

// The normal is used as given: GL_NORMALIZE is off and the modelview only
// moves the square.
const char* const litColour =
    "    float diffuse = max(dot(normal, lightDirection), 0.0);\n"
    "    float specular = dot(normal, lightDirection) > 0.0\n"
    "        ? pow(max(dot(normal, halfVector), 0.0), shininess) : 0.0;\n"
    "    vec3 colour = diffuse*diffuseColour + ambientColour;\n"
    "    colour = specular*specularColour + colour;\n"
    "    Cf = clamp(vec4(colour, materialAlpha), 0.0, 1.0);\n";

}  // namespace

std::string vertexShader(const ShaderState& state, GlslDialect dialect) {
    const bool lit = state.value.lit;
    std::string text = glslOpening(state, dialect, GlslStage::vertex);
    text += std::string("attribute vec2 ") + glslAttributeNames[positionAttribute] + ";\n";
    const GlslAttribute coordinates[2] = {texCoord0Attribute, texCoord1Attribute};
    for (int unit = 0; unit < 2; ++unit) {
        if (unitOn(state, unit)) {
            text += std::string("attribute vec2 ") + glslAttributeNames[coordinates[unit]] + ";\n";
        }
    }
    if (lit) {
        text += std::string("attribute vec3 ") + glslAttributeNames[normalAttribute] + ";\n";
    }
    text += std::string("uniform mat4 ") + modelViewProjectionUniform + ";\n";
    if (!lit) {
        text += std::string("uniform vec4 ") + primaryColourUniform + ";\n";
    }
    text += "varying vec4 Cf;\n";
    for (int unit = 0; unit < 2; ++unit) {
        if (unitOn(state, unit)) {
            text += "varying vec2 texelCoord" + std::to_string(unit) + ";\n";
        }
    }
    if (lit) {
        text += lightingConstants();
    }
    text += "\nvoid main() {\n";
    text += std::string("    gl_Position = ") + modelViewProjectionUniform + " * vec4(" +
            glslAttributeNames[positionAttribute] + ", 0.0, 1.0);\n";
    for (int unit = 0; unit < 2; ++unit) {
        if (unitOn(state, unit)) {
            text += "    texelCoord" + std::to_string(unit) + " = " + glslAttributeNames[coordinates[unit]] + ";\n";
        }
    }
    text += lit ? litColour : std::string("    Cf = clamp(") + primaryColourUniform + ", 0.0, 1.0);\n";
    text += "}\n";
    return text;
}
