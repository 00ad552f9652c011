// The square of the views that a readout built by hand names, as the views
// make it: the tests' readouts then carry the value the square is drawn with.
#pragma once

#include "scene/views/views.h"

// The square with `identity`'s kind and indices in the view that shows such
// squares (a preview in the three combinations), made from the scene's first
// state; a square of kind none when no view has it.
Square viewSquareLike(const ViewSquare& identity);
