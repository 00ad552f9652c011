/*
 * Turns sampled inputs into a verdict: judgeAgreement works the square's equations, and the
 * colours, tolerance and verdict are stored back in the readout.
 */
#include "scene/inspector/inspector_readout.h"

#include <cmath>

int channelByte(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<int>(std::lround(clamped * 255.0f));
}

void workEquations(InspectorReadout& readout) {
    if (!readout.sampled) {
        // Only the verdict is cleared; earlier results stay.
        readout.agrees = false;
        return;
    }
    const SquareInputs inputs{readout.fragment, {readout.texel[0], readout.texel[1]}, readout.fragmentAlphaRead};
    const Agreement agreement =
        judgeAgreement(evaluateSquare, readout.value, inputs, readout.pixel, readout.frameSteps);
    readout.unit0Result = agreement.worked.unit0;
    readout.result = agreement.worked.final;
    readout.tolerance = agreement.tolerance;
    readout.agrees = readout.pixelRead && agreement.agrees;
}
