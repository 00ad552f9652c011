// The values the views give their squares, for readouts built by hand: unit
// 0 and unit 1 in their modes, or unit 1 in the combine view's combiner.
#pragma once

#include "scene/square.h"

// Grid row `row` (unit 0's mode) and column `column` (unit 1's), both rows
// of the mode table; a black environment colour.
SquareValue gridSquareValue(int row, int column);

// A chosen combination: its two modes, a black environment colour.
SquareValue combinationValue(int combination);

// The combine view's square in column `function` and row `scaleRow`: unit 0
// in GL_MODULATE, unit 1 in the combine view's combiner with slot "2"'s
// colour as its environment colour.
SquareValue combineSquareValue(int function, int scaleRow, const Colour& slot2);

// A slot's preview: unit 0 in GL_MODULATE, unit 1 off.
SquareValue previewValue();
