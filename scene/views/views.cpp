/*
 * Turns a view into the list of squares to draw and to inspect, driven by one table row per view.
 * makeViewSquares empties the list, adds the two previews and then calls the row's own function,
 * which appends through ViewSquares::add. squareAt later searches that same list, so it must have
 * been made for the view being shown.
 */
#include "scene/views/views.h"

#include "platform/programmer_error.h"
#include "scene/views/view_rows.h"

#include <cstring>

// The order of the rows is the order nextViewBeneath steps through.
const ViewRow viewTable[] = {
    {View::combinations, "combinations", combinationPreviews, SquarePlacing::eachFromOrigin, false, false, false,
     makeCombinationSquares, writeCombinationLabels},
    {View::grid, "grid", gridPreviews, SquarePlacing::rowsBySide, false, false, false, makeGridSquares,
     writeGridLabels},
    {View::combine, "combine", combinePreviews, SquarePlacing::eachFromOrigin, true, true, true, makeCombineSquares,
     writeCombineLabels},
};
const int viewCount = static_cast<int>(sizeof viewTable / sizeof viewTable[0]);

const ViewRow& viewRow(View view) {
    for (const ViewRow& row : viewTable) {
        if (row.view == view) {
            return row;
        }
    }
    LAYERFOLD_ASSERT(false, "every View has its row");
    // Reached only for a view without a row, should the assertion let control go on.
    return viewTable[0];
}

View nextViewBeneath(View from) {
    int index = 0;
    while (index < viewCount && viewTable[index].view != from) {
        ++index;
    }
    // Runs to viewCount so the search can come back to where it began. From grid, step 1 meets
    // combine, which lasts, and step 2 wraps to (1 + 2) % 3 = 0, combinations.
    for (int step = 1; step <= viewCount; ++step) {
        const ViewRow& next = viewTable[(index + step) % viewCount];
        if (!next.lasts) {
            return next.view;
        }
    }
    return from;
}

const ViewRow* viewNamed(const char* name) {
    for (const ViewRow& row : viewTable) {
        if (std::strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

void ViewSquares::add(const ViewSquare& identity, const SquareValue& value) {
    // The room is fixed, so a view that makes more squares needs its count in capacity.
    LAYERFOLD_ASSERT(count < capacity, "ViewSquares::capacity is too small for the view");
    squares[count++] = {identity, value};
}

void makeViewSquares(View view, const ViewInputs& inputs, ViewSquares& squares) {
    // The list is refilled in place, so pointers squareAt gave out earlier now see the new
    // squares.
    squares.count = 0;
    const ViewRow& row = viewRow(view);
    // A preview is its slot's texture alone on unit 0, in GL_MODULATE.
    for (int slot = 0; slot < 2; ++slot) {
        ViewSquare identity = identityAt(ViewSquare::Kind::preview, row.previews.slot[slot]);
        identity.slot = slot;
        SquareValue value;
        value.unit[0].on = true;
        value.unit[0].texture = inputs.unitTexture[slot];
        value.unit[0].mode = textureModeIndex(GL_MODULATE);
        // Unit 1 is off; the inspector still names its texture.
        value.unit[1].texture = inputs.unitTexture[1];
        value.primary = inputs.slotColour[0];
        squares.add(identity, value);
    }
    row.makeSquares(inputs, squares);
}

// The first hit wins, which puts previews before the view's own squares. The pointer leads into
// the caller's list.
const Square* squareAt(const ViewSquares& squares, float x, float y) {
    for (int index = 0; index < squares.count; ++index) {
        if (squares.squares[index].identity.place.contains(x, y)) {
            return &squares.squares[index];
        }
    }
    return nullptr;
}

ViewSquare identityAt(ViewSquare::Kind kind, const SquarePlace& place) {
    ViewSquare identity;
    identity.kind = kind;
    identity.place = place;
    return identity;
}

// Slot "2"'s colour is not used here. A unit1Mode of -1 is passed on for the caller to complete.
SquareValue modePairValue(const ViewInputs& inputs, int unit0Mode, int unit1Mode) {
    SquareValue value;
    const int modes[2] = {unit0Mode, unit1Mode};
    for (int unit = 0; unit < 2; ++unit) {
        value.unit[unit].on = true;
        value.unit[unit].texture = inputs.unitTexture[unit];
        value.unit[unit].mode = modes[unit];
    }
    value.primary = inputs.slotColour[0];
    value.lit = inputs.lit;
    return value;
}
