#include "scene/check/check_runs.h"

namespace {

// The catalogue's as the program starts: its slots' pictures and colours.
constexpr Colour startColours[2] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.8f}};
// Tinted and translucent, so the RGBA runs also weigh every channel apart.
constexpr Colour tintedColours[2] = {{0.9f, 0.7f, 0.45f, 0.6f}, {0.5f, 0.8f, 1.0f, 0.35f}};

}  // namespace

const CheckRun checkRuns[] = {
    {"catalogue", false, {2, 24}, {startColours[0], startColours[1]}, false},
    {"RGBA", true, {0, 1}, {tintedColours[0], tintedColours[1]}, false},
    {"catalogue", false, {2, 24}, {startColours[0], startColours[1]}, true},
    {"RGBA", true, {0, 1}, {tintedColours[0], tintedColours[1]}, true},
};
const int checkRunCount = static_cast<int>(sizeof checkRuns / sizeof checkRuns[0]);

ViewInputs checkRunInputs(const CheckRun& run, std::uint32_t firstOwnRow) {
    ViewInputs inputs;
    for (int slot = 0; slot < 2; ++slot) {
        inputs.unitTexture[slot] = run.ownPictures ? firstOwnRow + run.texture[slot] : run.texture[slot];
        inputs.slotColour[slot] = run.slotColour[slot];
    }
    inputs.lit = run.lit;
    return inputs;
}
