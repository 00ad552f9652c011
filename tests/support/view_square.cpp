/*
 * Finds a square by building the whole view that shows its kind, from a default scene state, and
 * searching it for the same identity. The identity must match in all seven fields, unused ones
 * included, or the search ends with an empty square.
 */
#include "support/view_square.h"

#include "scene/scene_state.h"

namespace {

View viewShowing(ViewSquare::Kind kind) {
    switch (kind) {
    case ViewSquare::Kind::gridSquare: return View::grid;
    case ViewSquare::Kind::combineSquare: return View::combine;
    case ViewSquare::Kind::preview:
    case ViewSquare::Kind::combination:
    case ViewSquare::Kind::none: break;
    }
    return View::combinations;
}

bool sameSquare(const ViewSquare& a, const ViewSquare& b) {
    return a.kind == b.kind && a.slot == b.slot && a.combination == b.combination && a.unit0Mode == b.unit0Mode &&
           a.unit1Mode == b.unit1Mode && a.combineFunction == b.combineFunction && a.combineScale == b.combineScale;
}

}  // namespace

Square viewSquareLike(const ViewSquare& identity) {
    const SceneState first;
    ViewInputs inputs;
    for (int slot = 0; slot < 2; ++slot) {
        inputs.unitTexture[slot] = first.slotTexture[slot];
        inputs.slotColour[slot] = {first.slotRed[slot], first.slotGreen[slot], first.slotBlue[slot],
                                   first.slotAlpha[slot]};
    }
    // Kept between calls and filled again by each one; the caller gets a copy, so a later call
    // cannot change it.
    static ViewSquares squares;
    makeViewSquares(viewShowing(identity.kind), inputs, squares);
    for (int index = 0; index < squares.count; ++index) {
        if (sameSquare(squares.squares[index].identity, identity)) {
            return squares.squares[index];
        }
    }
    return {};
}
