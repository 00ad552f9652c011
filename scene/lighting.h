// The program's one light and its material, as the lit squares are drawn
// with them: set on the fixed pipeline once per scene, and written into the
// vertex shaders that compute the same lighting.
#pragma once

// A directional light (w = 0) shining along the drawing's diagonal, seen by
// a viewer at infinity (GL_LIGHT_MODEL_LOCAL_VIEWER off), no two-sided
// lighting, no GL_COLOR_MATERIAL: the material is white whatever the colour.
struct ProgramLighting {
    float modelAmbient[4];   // GL_LIGHT_MODEL_AMBIENT
    float lightDiffuse[4];   // GL_LIGHT0's GL_DIFFUSE
    float lightPosition[4];  // GL_LIGHT0's GL_POSITION, with the modelview at identity
    // GL_LIGHT0's other parameters keep OpenGL's defaults: no ambient, a
    // white specular.
    float lightAmbient[4];
    float lightSpecular[4];
    float materialAmbientAndDiffuse[4];  // GL_FRONT's GL_AMBIENT_AND_DIFFUSE
    float materialSpecular[4];           // GL_FRONT's GL_SPECULAR
    float materialShininess;             // GL_FRONT's GL_SHININESS
    // GL_EMISSION keeps its default: none.
};

inline constexpr ProgramLighting programLighting = {
    {0.3f, 0.3f, 0.3f, 1.0f}, {1.5f, 1.5f, 1.5f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, 128.0f,
};
