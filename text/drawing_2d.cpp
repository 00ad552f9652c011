/*
 * Turns rectangles and other vertices of the 800 x 600 space into clip-space vertices and draws
 * them with two small shader programs, one for plain colour and one for texture times colour.
 * Creation compiles both programs and makes one stream buffer, and fails as a whole if either
 * program does not build. A caller gathers vertices with addRectangle or on its own, then
 * drawTextured or drawPlain passes them to draw, which copies them through the shared buffer piece
 * by piece.
 */
#include "text/drawing_2d.h"

#include "platform/shader_build.h"
#include "platform/shading_functions.h"
#include "text/drawing_space.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The buffer's room in vertices: whole triangles and whole lines, so a long
// draw goes in pieces that split no primitive.
constexpr int bufferVertices = 6 * 256;
// The stride from one vertex to the next: 8 floats of 4 bytes, 32 bytes.
constexpr GLsizei vertexBytes = flatVertexFloats * sizeof(float);

// Each value is both an attribute's location and its index in attributeNames, so a new attribute
// needs the same place in both, and attributeCount must stay last.
enum Attribute : GLuint { positionAttribute, texCoordAttribute, colourAttribute, attributeCount };
constexpr GLuint attributes[] = {positionAttribute, texCoordAttribute, colourAttribute};
// By their locations.
constexpr const char* attributeNames[attributeCount] = {"position", "texCoord", "colour"};

// Without built-ins such as gl_Vertex or gl_Color, so the same body is
// GLSL 1.10 and GLSL ES 1.00.
const char* const vertexBody = R"(
attribute vec2 position;
attribute vec2 texCoord;
attribute vec4 colour;
varying vec2 cellPoint;
varying vec4 tint;
void main() {
    cellPoint = texCoord;
    tint = colour;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// The texel times the colour, as unit 0 in its plain mode gives it; and the
// colour alone, for boxes and lines. Two programs rather than one with a
// switch: the driver samples the texture for every pixel of a box otherwise.
const char* const texturedFragmentBody = R"(
#ifdef GL_ES
precision highp float;
precision highp sampler2D;
#endif
uniform sampler2D glyphs;
varying vec2 cellPoint;
varying vec4 tint;
void main() {
    gl_FragColor = texture2D(glyphs, cellPoint) * tint;
}
)";
const char* const plainFragmentBody = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 tint;
void main() {
    gl_FragColor = tint;
}
)";

const char* versionLine(Drawing2D::Language language) {
    return language == Drawing2D::Language::essl100 ? "#version 100\n" : "#version 110\n";
}

// The version line goes in as the first of two strings because GLSL accepts no other code before
// #version.
GLuint compiled(GLenum stage, Drawing2D::Language language, const char* body) {
    const char* const parts[2] = {versionLine(language), body};
    return compiledShader(stage, parts, 2, nullptr);
}

}  // namespace

// The size is cast to float so that the whole sum stays in float. x = 0 gives -1, x = 400 the
// middle and x = 800 gives 1.
float clipX(float x) { return 2.0f / static_cast<float>(drawingWidth) * x - 1.0f; }
float clipY(float y) { return 2.0f / static_cast<float>(drawingHeight) * y - 1.0f; }

// A rectangle goes in whole or not at all: with fewer than 6 vertices of room left it is dropped
// and the count stays as it was.
void addRectangle(FlatVertices& out, const FlatRectangle& rectangle, const float* colour) {
    if (out.count + 6 > out.capacity) {
        return;
    }
    // Counter-clockwise from the lower left, so the triangles 0, 1, 3 and 1, 2, 3 share the
    // diagonal from lower right to upper left.
    const float corners[4][4] = {
        {clipX(rectangle.left), clipY(rectangle.bottom), rectangle.s0, rectangle.t0},
        {clipX(rectangle.right), clipY(rectangle.bottom), rectangle.s1, rectangle.t0},
        {clipX(rectangle.right), clipY(rectangle.top), rectangle.s1, rectangle.t1},
        {clipX(rectangle.left), clipY(rectangle.top), rectangle.s0, rectangle.t1},
    };
    // A quad reaches the rasteriser as these two triangles.
    const int triangleCorners[6] = {0, 1, 3, 1, 2, 3};
    // Float by float: g++ 12 at -O3 vectorised two memcpy calls here into
    // aligned stores to the caller's room, which is only float-aligned.
    float* vertex = out.vertices + out.count * flatVertexFloats;
    for (const int corner : triangleCorners) {
        for (int channel = 0; channel < 4; ++channel) {
            vertex[channel] = corners[corner][channel];
            vertex[4 + channel] = colour[channel];
        }
        vertex += flatVertexFloats;
    }
    out.count += 6;
}

std::unique_ptr<Drawing2D> Drawing2D::create(Language language) {
    // The entry point's null pointer is the sign that the functions are not loaded yet, so a
    // second creation skips the loading.
    if (gl2::glCreateProgram == nullptr && !loadShadingFunctions()) {
        return nullptr;
    }
    std::unique_ptr<Drawing2D> drawing(new (std::nothrow) Drawing2D);
    if (!drawing || !drawing->build(language)) {
        return nullptr;
    }
    return drawing;
}

bool Drawing2D::build(Language language) {
    const char* const fragmentBodies[2] = {plainFragmentBody, texturedFragmentBody};
    for (int textured = 0; textured < 2; ++textured) {
        const GLuint vertexShader = compiled(GL_VERTEX_SHADER, language, vertexBody);
        const GLuint fragmentShader = compiled(GL_FRAGMENT_SHADER, language, fragmentBodies[textured]);
        programs[textured] = linkedProgram(vertexShader, fragmentShader, attributeNames, attributeCount, nullptr);
        if (programs[textured] == 0) {
            return false;
        }
    }
    // glUniform1i acts on the program in use. The program keeps the value, so draw never sets the
    // sampler again.
    gl2::glUseProgram(programs[1]);
    gl2::glUniform1i(gl2::glGetUniformLocation(programs[1], "glyphs"), 0);
    gl2::glUseProgram(0);
    gl2::glGenBuffers(1, &buffer);
    gl2::glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Null data only reserves the room, 1536 * 32 = 49152 bytes, which draw then refills.
    gl2::glBufferData(GL_ARRAY_BUFFER, bufferVertices * vertexBytes, nullptr, GL_STREAM_DRAW);
    gl2::glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

Drawing2D::~Drawing2D() {
    // After a failed build some names are still 0, and only what was made is deleted.
    if (buffer != 0) {
        gl2::glDeleteBuffers(1, &buffer);
    }
    for (const GLuint program : programs) {
        if (program != 0) {
            gl2::glDeleteProgram(program);
        }
    }
}

void Drawing2D::drawTextured(GLuint texture, const float* vertices, int vertexCount) {
    glBindTexture(GL_TEXTURE_2D, texture);
    draw(GL_TRIANGLES, true, vertices, vertexCount);
}

void Drawing2D::drawPlain(GLenum primitive, const float* vertices, int vertexCount) {
    draw(primitive, false, vertices, vertexCount);
}

void Drawing2D::draw(GLenum primitive, bool textured, const float* vertices, int vertexCount) {
    if (vertexCount <= 0) {
        return;
    }
    gl2::glUseProgram(programs[textured ? 1 : 0]);
    gl2::glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto offset = [](int floats) {
        // While a buffer is bound, the pointer argument is read as a byte offset into it: 0, 8 and
        // 16 for position, texture coordinates and colour.
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float));
    };
    gl2::glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, vertexBytes, offset(0));
    gl2::glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, vertexBytes, offset(2));
    gl2::glVertexAttribPointer(colourAttribute, 4, GL_FLOAT, GL_FALSE, vertexBytes, offset(4));
    for (const GLuint attribute : attributes) {
        gl2::glEnableVertexAttribArray(attribute);
    }
    // 2000 vertices go as 1536 and then 464. Each piece overwrites the buffer's start, so its draw
    // begins at vertex 0. This works only for separate triangles or lines, since a strip would
    // break between pieces.
    for (int first = 0; first < vertexCount; first += bufferVertices) {
        const int piece = vertexCount - first < bufferVertices ? vertexCount - first : bufferVertices;
        gl2::glBufferSubData(GL_ARRAY_BUFFER, 0, piece * vertexBytes, vertices + first * flatVertexFloats);
        glDrawArrays(primitive, 0, piece);
    }
    // Arrays, buffer and program are all released, so that fixed-function drawing can follow in
    // the same context.
    for (const GLuint attribute : attributes) {
        gl2::glDisableVertexAttribArray(attribute);
    }
    gl2::glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl2::glUseProgram(0);
}
