/*
 * Works the two units in order on the CPU, feeding unit 0's result to unit 1 while the fragment's
 * colour stays available to both as a combiner source.
 */
#include "scene/equations/square_equations.h"

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"

namespace {

Colour unitResult(const UnitSetting& unit, const Colour& previous, const Colour& fragment, const Texel& texel) {
    if (!unit.on) {
        return previous;
    }
    if (unit.combine) {
        const Colour texture{texel.red, texel.green, texel.blue, texel.hasAlpha ? texel.alpha : 1.0f};
        return applyCombiner(unit.combiner, {texture, unit.environment, fragment, previous});
    }
    // The mode is a row index into the table, not a GL value, and must be in range.
    return applyTextureMode(textureModeTable[unit.mode], previous, texel, unit.environment);
}

}  // namespace

SquareResult evaluateSquare(const SquareValue& value, const SquareInputs& inputs) {
    SquareResult worked;
    // Unit 0 has no unit before it, so the fragment also stands in as its previous result.
    worked.unit0 = unitResult(value.unit[0], inputs.fragment, inputs.fragment, inputs.texel[0]);
    worked.final = unitResult(value.unit[1], worked.unit0, inputs.fragment, inputs.texel[1]);
    return worked;
}
