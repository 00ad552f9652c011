/*
 * Answers which square of a view lies under a point, from fixed places in the drawing space.
 * squareAt tries the two previews first, then the squares of the view it was given, and fills in
 * only the indices that kind of square has; the others keep their -1. A point on an edge or in a
 * gap comes back with Kind::none. The table of mode pairs supplies the modes of a square in the
 * combinations view.
 */
#include "scene/view_layout.h"

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"

// An entry's index is also its place from left to right, through combinationPlace, so reordering
// the entries moves the squares. The modes are rows of the mode table, not GL values.
const Combination chosenCombinations[combinationCount] = {
    {textureModeIndex(GL_MODULATE), textureModeIndex(GL_MODULATE), {"multiplication", "vynasobenie"}},
    {textureModeIndex(GL_MODULATE), textureModeIndex(GL_ADD), {"addition", "scitanie"}},
    {textureModeIndex(GL_REPLACE), textureModeIndex(GL_BLEND), {"subtraction", "odcitanie"}},
};

ViewSquare squareAt(View view, float x, float y) {
    ViewSquare square;
    const bool gridView = view == View::grid;
    const PreviewPlaces& previews =
        view == View::grid ? gridPreviews : (view == View::combine ? combinePreviews : combinationPreviews);
    for (int slot = 0; slot < 2; ++slot) {
        if (previews.slot[slot].contains(x, y)) {
            square.kind = ViewSquare::Kind::preview;
            square.place = previews.slot[slot];
            square.slot = slot;
            return square;
        }
    }
    if (view == View::combine) {
        for (int row = 0; row < combineScaleCount; ++row) {
            for (int column = 0; column < combineFunctionCount; ++column) {
                if (combineSquarePlace(row, column).contains(x, y)) {
                    square.kind = ViewSquare::Kind::combineSquare;
                    square.place = combineSquarePlace(row, column);
                    square.unit0Mode = textureModeIndex(GL_MODULATE);
                    square.combineFunction = column;
                    square.combineScale = row;
                    return square;
                }
            }
        }
        // Returns even without a hit: going on would test the combinations' places, which this
        // view does not show.
        return square;
    }
    if (gridView) {
        for (int row = 0; row < textureModeCount; ++row) {
            for (int column = 0; column < textureModeCount; ++column) {
                if (gridSquarePlace(row, column).contains(x, y)) {
                    square.kind = ViewSquare::Kind::gridSquare;
                    square.place = gridSquarePlace(row, column);
                    square.unit0Mode = row;
                    square.unit1Mode = column;
                    return square;
                }
            }
        }
        return square;
    }
    // For the point 300,100 index 0 spans x 10 to 266 and misses; index 1 spans 275 to 531 and is
    // returned with GL_MODULATE and GL_ADD.
    for (int index = 0; index < combinationCount; ++index) {
        if (combinationPlace(index).contains(x, y)) {
            square.kind = ViewSquare::Kind::combination;
            square.place = combinationPlace(index);
            square.combination = index;
            square.unit0Mode = chosenCombinations[index].unit0Mode;
            square.unit1Mode = chosenCombinations[index].unit1Mode;
            return square;
        }
    }
    return square;
}
