// Textures for probing the combine view's squares: block (column, row) of
// each is what the combine square in that column and row is probed on, with
// values that put every function's result, before clamping, at 0.5 at its
// row's scale (with a white fragment). So the dot products lie strictly
// between 0 and 1, SUBTRACT above 0, and a wrong factor or sign shows.
#pragma once

#include "images/added_picture.h"
#include "scene/equations/texture_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Slot 2's alpha the blocks are designed for: GL_INTERPOLATE's Ac. Any alpha
// in [0, 1] keeps INTERPOLATE inside, as it mixes two values that are.
inline constexpr float combineBlocksInterpolateAlpha = 0.25f;

// The picture for unit 0 (`previous`, giving C0 with a white fragment) or
// unit 1 (giving Ct1). Within a block the channels drift by 0.03, so two
// probes of one square see different texels.
std::unique_ptr<Picture> combineBlockPicture(bool previous);

// A pixel of the 800 x 600 drawing space (and of an 800 x 600 frame).
struct CombineProbe {
    int x, y;
};

// Two probes of the square in this row and column, a little off its
// block's middle.
std::vector<CombineProbe> combineBlockProbes(int row, int column);

// Whether each RGB channel of a result lies away from both clamps, as the
// blocks put them: a failure says the fixture missed the function's range.
::testing::AssertionResult insideCombineRange(const char* what, const Colour& colour);
