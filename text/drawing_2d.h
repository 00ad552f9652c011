// The frame's flat parts (text, its boxes, the cursor cross) drawn with a
// small program of their own instead of fixed function, for when the squares
// are drawn with shaders: vertices already in clip space, streamed through
// one buffer object; no immediate mode, display lists or client arrays.
#pragma once

#include "platform/opengl.h"

#include <memory>

// A vertex: x, y in clip space, s, t, r, g, b, a.
inline constexpr int flatVertexFloats = 8;

// Vertices gathered for one draw, in the caller's room.
struct FlatVertices {
    float* vertices;  // capacity * flatVertexFloats floats
    int capacity;     // in vertices
    int count = 0;
};

// A point of the drawing space in clip space, rounded as the driver rounds
// it through the drawing space's projection: the product, then the shift.
float clipX(float x);
float clipY(float y);

// A rectangle of the drawing space and the part of a texture it shows.
struct FlatRectangle {
    float left, bottom, right, top;
    float s0, t0, s1, t1;
};

// Adds the rectangle as the two triangles the driver makes of a quad, as far
// as the vertices have room.
void addRectangle(FlatVertices& out, const FlatRectangle& rectangle, const float* colour);

class Drawing2D {
public:
    // The programs' language; both share one body.
    enum class Language { glsl110, essl100 };

    // Needs the rendering context current; loads the shading language's
    // entry points if they are not yet. Nothing when the driver has no
    // shading language or the program does not build.
    static std::unique_ptr<Drawing2D> create(Language language = Language::glsl110);
    // Needs the rendering context that was current during creation.
    ~Drawing2D();
    Drawing2D(const Drawing2D&) = delete;
    Drawing2D& operator=(const Drawing2D&) = delete;

    // Triangles of `texture` (bound on the active unit, which must be unit 0)
    // times their colours, in the blending as it stands.
    void drawTextured(GLuint texture, const float* vertices, int vertexCount);
    // Triangles or lines (`primitive`) in their colours.
    void drawPlain(GLenum primitive, const float* vertices, int vertexCount);

private:
    Drawing2D() = default;
    bool build(Language language);
    void draw(GLenum primitive, bool textured, const float* vertices, int vertexCount);

    GLuint programs[2] = {0, 0};  // plain, textured
    GLuint buffer = 0;
};
