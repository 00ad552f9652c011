// Each view's own squares and labels, for the table in views.cpp.
#pragma once

#include "scene/views/views.h"

void makeCombinationSquares(const ViewInputs& inputs, ViewSquares& squares);
void writeCombinationLabels(Language language, LabelSink& sink);

void makeGridSquares(const ViewInputs& inputs, ViewSquares& squares);
void writeGridLabels(Language language, LabelSink& sink);

void makeCombineSquares(const ViewInputs& inputs, ViewSquares& squares);
void writeCombineLabels(Language language, LabelSink& sink);

// A square of that kind at that place, its indices still to be set.
ViewSquare identityAt(ViewSquare::Kind kind, const SquarePlace& place);

// Both units on the slots' textures in the modes of those rows of the mode
// table, untinted but for slot "1"'s colour, environment black.
SquareValue modePairValue(const ViewInputs& inputs, int unit0Mode, int unit1Mode);
