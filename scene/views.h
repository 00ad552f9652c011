// Drawing helpers of the combination views that need no scene.
#pragma once

#include "platform/opengl.h"

// The texture environment modes by index, for both units in the grid view.
extern const GLint textureModes[5];

// Sets the active unit's texture environment mode to textureModes[index];
// an index outside 0 to 4 sets nothing.
void setTextureMode(int index);

// A textured square of the given side from the origin, on the active unit only.
void drawPreviewSquare(int side);
