// The three chosen combinations side by side, each explained beneath.
#include "scene/views/view_rows.h"

// The index of an entry ties three things together: its square's place, its modes and the column
// of labels written for it in combinationLabels, so a new order here needs the same order there.
const Combination chosenCombinations[combinationCount] = {
    {textureModeIndex(GL_MODULATE), textureModeIndex(GL_MODULATE), {"multiplication", "vynasobenie"}},
    {textureModeIndex(GL_MODULATE), textureModeIndex(GL_ADD), {"addition", "scitanie"}},
    {textureModeIndex(GL_REPLACE), textureModeIndex(GL_BLEND), {"subtraction", "odcitanie"}},
};

// Appends the squares in table order. The value is made from the modes just stored in the
// identity, so what is drawn and what the square says it is cannot differ.
void makeCombinationSquares(const ViewInputs& inputs, ViewSquares& squares) {
    for (int index = 0; index < combinationCount; ++index) {
        ViewSquare identity = identityAt(ViewSquare::Kind::combination, combinationPlace(index));
        identity.combination = index;
        identity.unit0Mode = chosenCombinations[index].unit0Mode;
        identity.unit1Mode = chosenCombinations[index].unit1Mode;
        squares.add(identity, modePairValue(inputs, identity.unit0Mode, identity.unit1Mode));
    }
}

namespace {

struct CombinationLabel {
    std::int32_t x, y;
    Translations text;
    PerLanguage<float> scale;  // a longer text is drawn narrower
};

// Three lines for each square, at 360, 340 and 320, between the squares' top at 50 + 256 = 306 and
// the previews' bottom at 400. The last two entries name the previews, above their top at 560.
const CombinationLabel combinationLabels[] = {
    {5, 360, {"texture 0 - modulate", "0 textura - modulate"}, {1.0f, 1.0f}},
    {5, 340, {"texture 1 - modulate", "1 textura - modulate"}, {1.0f, 1.0f}},
    {5, 320, {"multiplication: 0t * 1t", "vynasobenie 0 a 1 textury"}, {1.0f, 0.9f}},
    {275, 360, {"texture 0- modulate", "0 textura - modulate"}, {1.0f, 1.0f}},
    {275, 340, {"texture 1- add", "1 textura - add"}, {1.0f, 1.0f}},
    {275, 320, {"add: 0 tex + 1 tex", "scitanie 0 a 1 textury"}, {1.0f, 1.0f}},
    {540, 360, {"texture 0 - replace", "0 textura - replace"}, {1.0f, 1.0f}},
    {540, 340, {"texture 1 - blend", "1 textura - blend"}, {1.0f, 1.0f}},
    {540, 320, {"subtraction: 0t - 1t", "odcitanie: 0 tex - 1 tex"}, {1.0f, 0.95f}},
    {300, 570, {"texture 0", "0. textura"}, {1.0f, 1.0f}},
    {550, 570, {"texture 1", "1. textura"}, {1.0f, 1.0f}},
};

}  // namespace

void writeCombinationLabels(Language language, LabelSink& sink) {
    for (const CombinationLabel& label : combinationLabels) {
        sink.label(label.x, label.y, label.text[language], 0.0f, label.scale[language]);
    }
}
