// The space the program draws in, whatever the client size: x from 0 to 800,
// y from 0 to 600 with the origin at the bottom left, depth from -1 to 1.
#pragma once

#include "platform/opengl.h"

inline constexpr GLdouble drawingWidth = 800.0;
inline constexpr GLdouble drawingHeight = 600.0;

// Loads the drawing space's orthographic projection onto the current matrix.
inline void loadDrawingSpaceProjection() { glOrtho(0.0, drawingWidth, 0.0, drawingHeight, -1.0, 1.0); }
