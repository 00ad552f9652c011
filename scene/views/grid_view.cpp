// Every pair of modes: rows are unit 0's mode, columns unit 1's, in the mode
// table's order.
#include "scene/views/view_rows.h"

void makeGridSquares(const ViewInputs& inputs, ViewSquares& squares) {
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            ViewSquare identity = identityAt(ViewSquare::Kind::gridSquare, gridSquarePlace(row, column));
            identity.unit0Mode = row;
            identity.unit1Mode = column;
            squares.add(identity, modePairValue(inputs, row, column));
        }
    }
}

namespace {

// Unit 0's mode beside each row, unit 1's above each column, turned 30
// degrees.
struct GridHeading {
    std::int32_t x, y;
    const char* text;
    float angle;
    std::int32_t firstX, firstY, stepX, stepY;
};
const GridHeading gridHeadings[] = {
    {0, 480, "texture 0", 0.0f, 0, 450, 0, -100},
    {220, 520, "texture 1", 30.0f, 250, 520, 100, 0},
};

}  // namespace

void writeGridLabels(Language, LabelSink& sink) {
    for (const GridHeading& heading : gridHeadings) {
        sink.label(heading.x, heading.y, heading.text, heading.angle, 1.0f);
        for (int mode = 0; mode < textureModeCount; ++mode) {
            sink.label(heading.firstX + heading.stepX * mode, heading.firstY + heading.stepY * mode,
                       textureModeTable[mode].label, heading.angle, 1.0f);
        }
    }
}
