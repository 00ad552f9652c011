// Where the views put their squares in the 800 x 600 drawing space, and which
// square a point is on: the drawing and the inspector read the same places.
#pragma once

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/language.h"

// A square from its lower-left corner.
struct SquarePlace {
    int x, y, side;

    // Strictly inside: a point on an edge belongs to neither neighbour.
    bool contains(float pointX, float pointY) const {
        return pointX > static_cast<float>(x) && pointX < static_cast<float>(x + side) &&
               pointY > static_cast<float>(y) && pointY < static_cast<float>(y + side);
    }
};

// The slot previews of a view: slot "1" (unit 0's texture), then slot "2".
struct PreviewPlaces {
    SquarePlace slot[2];
};

enum class View { combinations, grid, combine };

inline constexpr PreviewPlaces gridPreviews = {{{125, 450, 60}, {190, 538, 60}}};
inline constexpr PreviewPlaces combinationPreviews = {{{300, 400, 160}, {550, 400, 160}}};
inline constexpr PreviewPlaces combinePreviews = {{{330, 508, 84}, {450, 508, 84}}};

// The grid fills a square field, a row and a column per mode, squares edge to
// edge. Row 0 is at the top; rows are unit 0's mode, columns unit 1's.
inline constexpr SquarePlace gridField = {190, 20, 500};
inline constexpr int gridPitch = gridField.side / textureModeCount;
constexpr SquarePlace gridSquarePlace(int row, int column) {
    return {gridField.x + gridPitch * column, gridField.y + gridField.side - gridPitch * (row + 1), gridPitch};
}

// Multiplication, addition and subtraction: the modes as rows of the mode
// table, and the combination's name.
struct Combination {
    int unit0Mode;
    int unit1Mode;
    Translations name;
};
inline constexpr int combinationCount = 3;
extern const Combination chosenCombinations[combinationCount];

constexpr SquarePlace combinationPlace(int index) { return {10 + 265 * index, 50, 256}; }

// The combine view: a column per combine function across a field 736 wide,
// a row per scale down one 312 high from its top at 414 (the first scale at
// the top), with a gap of 8 between columns.
inline constexpr int combineFieldLeft = 60;
inline constexpr int combineFieldTop = 414;
inline constexpr int combineColumnPitch = 736 / combineFunctionCount;
inline constexpr int combineRowPitch = 312 / combineScaleCount;
inline constexpr int combineSquareSide = combineColumnPitch - 8;
constexpr SquarePlace combineSquarePlace(int row, int column) {
    return {combineFieldLeft + combineColumnPitch * column, combineFieldTop - combineSquareSide - combineRowPitch * row,
            combineSquareSide};
}

// What a point of a view is on.
struct ViewSquare {
    enum class Kind { none, preview, gridSquare, combination, combineSquare };
    Kind kind = Kind::none;
    SquarePlace place{};
    int slot = -1;         // preview: 0 for slot "1", 1 for slot "2"
    int combination = -1;  // combination: its row in chosenCombinations
    int unit0Mode = -1;    // grid square, combination, combine square: rows of the mode table
    int unit1Mode = -1;    // (a combine square's unit 1 is in GL_COMBINE: -1)
    int combineFunction = -1;  // combine square: rows of the combine function table
    int combineScale = -1;     // and of its scales
};

ViewSquare squareAt(View view, float x, float y);
