// The corners of the squares as vertex arrays in one buffer object: one
// shape per side length, its corners in the square's own units (the place
// comes from the matrix), both units' texture coordinates and the normals
// the fixed-function renderer gives, cut into the triangles of a row of the
// quad diagonal's table.
#pragma once

#include "platform/opengl.h"
#include "scene/render/quad_diagonal.h"

class SquareShapes {
public:
    // The vertices drawn for one square, as GL_TRIANGLES.
    static constexpr int verticesPerSquare = 6;

    // Needs the shading functions loaded and the rendering context current.
    SquareShapes();
    ~SquareShapes();
    SquareShapes(const SquareShapes&) = delete;
    SquareShapes& operator=(const SquareShapes&) = delete;

    // The buffer bound and its arrays fed to the attribute locations of
    // glslAttributeNames; unbind gives the fixed pipeline its state back.
    void bind() const;
    void unbind() const;

    // The first vertex of the square of `side`, stored at its first use.
    // Needs the buffer bound.
    int firstVertex(int side);

    // The squares from now on cut as `triangles` (the table's first row
    // until then); the stored ones are stored again at their next use.
    void useTriangles(const QuadTriangles& triangles);

private:
    // More sides than any layout shows; past that the oldest is written over.
    static constexpr int sideCapacity = 16;
    GLuint buffer = 0;
    const QuadTriangles* triangles = &quadTrianglesTable[0];
    int sides[sideCapacity] = {};
    int sideCount = 0;
    int nextOverwritten = 0;
};
