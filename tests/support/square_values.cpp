/*
 * Builds the unit settings of the views' squares by hand. The grid, combination and combine
 * squares start from a helper that switches both units on, while the preview sets up unit 0 alone.
 * Indices go straight into the tables, so callers must keep them in range.
 */
#include "support/square_values.h"

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"

namespace {

constexpr Colour black{0.0f, 0.0f, 0.0f, 0.0f};

SquareValue twoUnitsInModes(int unit0Mode, int unit1Mode) {
    SquareValue value;
    value.unit[0].on = value.unit[1].on = true;
    value.unit[0].mode = unit0Mode;
    value.unit[1].mode = unit1Mode;
    value.unit[0].environment = value.unit[1].environment = black;
    return value;
}

}  // namespace

SquareValue gridSquareValue(int row, int column) { return twoUnitsInModes(row, column); }

SquareValue combinationValue(int combination) {
    return twoUnitsInModes(chosenCombinations[combination].unit0Mode, chosenCombinations[combination].unit1Mode);
}

SquareValue combineSquareValue(int function, int scaleRow, const Colour& slot2) {
    // -1 stands for no mode: unit 1 works from the combiner set below instead.
    SquareValue value = twoUnitsInModes(textureModeIndex(GL_MODULATE), -1);
    value.unit[1].combine = true;
    value.unit[1].combiner = combineViewSetting(function, combineScales[scaleRow]);
    value.unit[1].environment = slot2;
    return value;
}

SquareValue previewValue() {
    SquareValue value;
    value.unit[0].on = true;
    value.unit[0].mode = textureModeIndex(GL_MODULATE);
    value.unit[0].environment = black;
    return value;
}
