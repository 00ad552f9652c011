// Drawing helpers of the combination views that need no scene.
#pragma once

#include "platform/opengl.h"

// Sets the active unit's texture environment mode to the mode of that row of
// textureModeTable; an index outside the table sets nothing.
void setTextureMode(int index);

// A textured square of the given side from the origin, on the active unit only.
void drawPreviewSquare(int side);
