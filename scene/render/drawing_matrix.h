// The matrices the fixed pipeline transforms corners with, worked in float
// in the order Mesa works them, so a program given their product puts every
// corner on the pixel the fixed pipeline puts it on.
#pragma once

// Column-major, as glLoadMatrixf and glUniformMatrix4fv take it.
struct DrawingMatrix {
    float m[16];
};

// glLoadIdentity.
DrawingMatrix identityMatrix();
// glLoadIdentity then glOrtho of the drawing space (text/drawing_space.h).
DrawingMatrix drawingSpaceProjection();
// `matrix` after glTranslatef(x, y, 0).
DrawingMatrix translated(const DrawingMatrix& matrix, float x, float y);
// `a` times `b`, as the pipeline multiplies the projection by the modelview.
DrawingMatrix product(const DrawingMatrix& a, const DrawingMatrix& b);
