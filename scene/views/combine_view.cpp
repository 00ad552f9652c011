// The combiner on unit 1: a column per combine function, a row per scale.
// Unit 0 modulates; unit 1 takes Arg0 the previous unit's result, Arg1 its
// texture, Arg2 the alpha of slot "2"'s colour, its constant.
#include "scene/views/view_rows.h"

#include <cstdio>

namespace {

// The combiner setting holds a row of the function table where GL has an enum, so the enum is
// looked up here; -1 means the table has no such function.
int combineFunctionRow(GLint function) {
    for (int row = 0; row < combineFunctionCount; ++row) {
        if (combineFunctionTable[row].value == function) {
            return row;
        }
    }
    return -1;
}

}  // namespace

// Goes row by row, each scale across all the functions. Each square starts as a plain mode pair
// with -1 for unit 1, whose setting is then filled in as a combiner.
void makeCombineSquares(const ViewInputs& inputs, ViewSquares& squares) {
    for (int row = 0; row < combineScaleCount; ++row) {
        for (int column = 0; column < combineFunctionCount; ++column) {
            ViewSquare identity = identityAt(ViewSquare::Kind::combineSquare, combineSquarePlace(row, column));
            identity.unit0Mode = textureModeIndex(GL_MODULATE);
            identity.combineFunction = column;
            identity.combineScale = row;
            SquareValue value = modePairValue(inputs, identity.unit0Mode, -1);
            UnitSetting& unit = value.unit[1];
            unit.combine = true;
            unit.combiner.rgbFunction = column;
            // Alpha is a product in every square, whatever the column does to RGB, so only the
            // colour function and its scale vary over the view.
            unit.combiner.alphaFunction = combineFunctionRow(GL_MODULATE);
            unit.combiner.rgbSource[0] = CombineSource::previous;
            unit.combiner.rgbSource[1] = CombineSource::texture;
            unit.combiner.rgbSource[2] = CombineSource::constant;
            unit.combiner.rgbScale = combineScales[row];
            unit.combiner.alphaScale = combineAlphaScale;
            // The constant source reads the unit's environment colour, so slot "2"'s colour has to
            // be put there; modePairValue leaves it unset.
            unit.environment = inputs.slotColour[1];
            squares.add(identity, value);
        }
    }
}

namespace {

const Translations combineTitle = {"unit 0: Cf*Ct0   unit 1: GL_COMBINE", "jednotka 0: Cf*Ct0   jednotka 1: GL_COMBINE"};
const Translations combineScaleHeading = {"scale", "mierka"};
const Translations combineSources = {"Arg0 = C0, Arg1 = Ct1, Arg2 = alpha of slot 2",
                                     "Arg0 = C0, Arg1 = Ct1, Arg2 = alfa slotu 2"};

}  // namespace

void writeCombineLabels(Language language, LabelSink& sink) {
    sink.label(0, 492, combineTitle[language], 0.0f, 0.8f);
    sink.label(0, 474, combineSources[language], 0.0f, 0.7f);
    for (int column = 0; column < combineFunctionCount; ++column) {
        const SquarePlace place = combineSquarePlace(0, column);
        // Row 0 is the top row and its upper edge is at 414, so the headings start at 420, tilted
        // 30 degrees to fit narrow columns.
        sink.label(place.x + 8, place.y + place.side + 6, combineFunctionTable[column].label, 30.0f, 0.8f);
    }
    const SquarePlace firstSquare = combineSquarePlace(0, 0);
    sink.label(0, firstSquare.y + firstSquare.side + 6, combineScaleHeading[language], 0.0f, 0.7f);
    for (int row = 0; row < combineScaleCount; ++row) {
        const SquarePlace place = combineSquarePlace(row, 0);
        char scaleName[8];
        // The scale is cut to a whole number, so 2.0 reads "x2". The buffer has room for the x,
        // six more characters and the end mark.
        std::snprintf(scaleName, sizeof scaleName, "x%d", static_cast<int>(combineScales[row]));
        sink.label(10, place.y + place.side / 2 - 8, scaleName, 0.0f, 1.0f);
    }
}
