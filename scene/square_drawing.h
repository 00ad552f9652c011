// The squares the views are made of, drawn from the origin of the current
// modelview matrix. The views draw them once each; the inspector draws them
// again, scissored to one pixel, to read back what went into it.
#pragma once

#include "platform/opengl.h"

// Both units enabled with their textures, in the modes of those rows of the
// mode table (a row outside the table leaves the unit's mode as it was).
void prepareUnits(GLuint destination, int unit0Mode, GLuint source, int unit1Mode);

// A textured square of the given side, on the active unit only.
void drawPreviewSquare(int side);
// The preview square of `texture` at (x, y), from a fresh modelview matrix.
void drawPreviewAt(GLuint texture, float x, float y, int side);

// The combined square of the given side, both units set up; lit when asked.
// Leaves unit 1 disabled and unit 0 active.
void drawCombinedSquare(int side, bool lit);
