/*
 * Keeps one block of six vertices per side length in a single buffer object, so squares of equal
 * side share a block. firstVertex looks the side up, builds and uploads the block where it is
 * missing, and returns its start for glDrawArrays. bind has to come first, since the upload goes
 * to the buffer that is bound.
 */
#include "scene/render/square_shapes.h"

#include "platform/shading_functions.h"
#include "scene/shaders/glsl_program.h"

#include <cstddef>

namespace {

struct ShapeVertex {
    float x, y;  // the corner as glVertex2i gives it
    float s, t;  // both units' coordinates
    float nx, ny, nz;
};

// The quad's corners in the fixed-function renderer's order, with its
// coordinates and normals.
struct QuadCorner {
    int x, y;  // 0 or 1 side
    float s, t, nx, ny;
};
// The normals point from the middle of the square out through each corner and are not of unit
// length: (-1, -1, 0) is about 1.41 long.
constexpr QuadCorner quadCorners[4] = {{0, 0, 0.0f, 0.0f, -1.0f, -1.0f},
                                       {1, 0, 1.0f, 0.0f, 1.0f, -1.0f},
                                       {1, 1, 1.0f, 1.0f, 1.0f, 1.0f},
                                       {0, 1, 0.0f, 1.0f, -1.0f, 1.0f}};
}  // namespace

SquareShapes::SquareShapes() {
    gl2::glGenBuffers(1, &buffer);
    gl2::glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Room for 6 * 16 = 96 vertices, left unfilled until firstVertex writes a block.
    gl2::glBufferData(GL_ARRAY_BUFFER, sizeof(ShapeVertex) * verticesPerSquare * sideCapacity, nullptr,
                      GL_STATIC_DRAW);
    gl2::glBindBuffer(GL_ARRAY_BUFFER, 0);
}

SquareShapes::~SquareShapes() { gl2::glDeleteBuffers(1, &buffer); }

void SquareShapes::bind() const {
    gl2::glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const struct {
        GlslAttribute attribute;
        GLint size;
        std::size_t offset;
    } arrays[glslAttributeCount] = {
        {positionAttribute, 2, offsetof(ShapeVertex, x)},
        {texCoord0Attribute, 2, offsetof(ShapeVertex, s)},
        {texCoord1Attribute, 2, offsetof(ShapeVertex, s)},
        {normalAttribute, 3, offsetof(ShapeVertex, nx)},
    };
    for (const auto& array : arrays) {
        gl2::glVertexAttribPointer(array.attribute, array.size, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                                   reinterpret_cast<const void*>(array.offset));
        gl2::glEnableVertexAttribArray(array.attribute);
    }
}

void SquareShapes::unbind() const {
    for (int attribute = 0; attribute < glslAttributeCount; ++attribute) {
        gl2::glDisableVertexAttribArray(attribute);
    }
    gl2::glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SquareShapes::useTriangles(const QuadTriangles& cut) {
    // The address is kept, so the row has to outlive its use here. Setting sideCount to 0 makes
    // each later lookup miss and build its block with the new cut.
    triangles = &cut;
    sideCount = 0;
    nextOverwritten = 0;
}

int SquareShapes::firstVertex(int side) {
    for (int index = 0; index < sideCount; ++index) {
        if (sides[index] == side) {
            return index * verticesPerSquare;
        }
    }
    int index = sideCount;
    if (sideCount < sideCapacity) {
        ++sideCount;
    } else {
        // With all 16 blocks taken, the 17th side goes into block 0 and the 18th into block 1. GL
        // runs its commands in order, so squares already drawn from the old block keep their
        // shape.
        index = nextOverwritten;
        nextOverwritten = (nextOverwritten + 1) % sideCapacity;
    }
    sides[index] = side;
    ShapeVertex vertices[verticesPerSquare];
    for (int vertex = 0; vertex < verticesPerSquare; ++vertex) {
        const QuadCorner& corner = quadCorners[triangles->corner[vertex]];
        vertices[vertex] = {static_cast<float>(corner.x * side), static_cast<float>(corner.y * side), corner.s,
                            corner.t, corner.nx, corner.ny, 0.0f};
    }
    gl2::glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(sizeof vertices * index), sizeof vertices, vertices);
    return index * verticesPerSquare;
}
