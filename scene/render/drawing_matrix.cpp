/*
 * Builds the projection and the moved modelview in single precision, with a fixed order of
 * operations. The element at a row and column is m[column * 4 + row], so a translation sits in
 * m[12] to m[14]. Float addition is not associative: regrouping a sum can change its last bit and
 * move a corner to another pixel.
 */
#include "scene/render/drawing_matrix.h"

#include "text/drawing_space.h"

DrawingMatrix identityMatrix() {
    DrawingMatrix identity{};
    for (int diagonal = 0; diagonal < 4; ++diagonal) {
        identity.m[diagonal * 5] = 1.0f;
    }
    return identity;
}

DrawingMatrix product(const DrawingMatrix& a, const DrawingMatrix& b) {
    // Each element summed left to right, one rounding per step: Mesa's own
    // matrix product.
    DrawingMatrix result{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = a.m[row] * b.m[column * 4];
            for (int k = 1; k < 4; ++k) {
                sum = sum + a.m[k * 4 + row] * b.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

DrawingMatrix drawingSpaceProjection() {
    // glOrtho's bounds arrive as floats; its matrix is worked in float.
    const float left = 0.0f;
    const float right = static_cast<float>(drawingWidth);
    const float bottom = 0.0f;
    const float top = static_cast<float>(drawingHeight);
    const float nearPlane = -1.0f;
    const float farPlane = 1.0f;
    DrawingMatrix ortho = identityMatrix();
    // An x of 800 becomes 800 * 0.0025 - 1 = 1, the right edge of clip space, and an x of 0
    // becomes -1.
    ortho.m[0] = 2.0f / (right - left);
    ortho.m[12] = -(right + left) / (right - left);
    ortho.m[5] = 2.0f / (top - bottom);
    ortho.m[13] = -(top + bottom) / (top - bottom);
    ortho.m[10] = -2.0f / (farPlane - nearPlane);
    ortho.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return product(identityMatrix(), ortho);
}

DrawingMatrix translated(const DrawingMatrix& matrix, float x, float y) {
    DrawingMatrix result = matrix;
    for (int row = 0; row < 4; ++row) {
        // The move applies to a corner before the matrix does, so only the last column changes:
        // the identity moved by (10, 20) has m[12] = 10 and m[13] = 20.
        result.m[12 + row] = matrix.m[row] * x + matrix.m[4 + row] * y + matrix.m[8 + row] * 0.0f + matrix.m[12 + row];
    }
    return result;
}
