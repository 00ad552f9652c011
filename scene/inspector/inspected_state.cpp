/*
 * Condenses the scene state into the values the inspector's result depends on, and compares two
 * such snapshots. `Inspector::sample` skips its read-backs when the new snapshot equals the last,
 * so an input left out of either function would leave a stale readout on show.
 */
#include "scene/inspector/inspected_state.h"

InspectedState inspectedStateOf(const SceneState& state, std::int32_t viewportWidth, std::int32_t viewportHeight) {
    InspectedState now;
    now.pixelX = state.pointerPixelX;
    now.pixelY = state.pointerPixelY;
    now.viewportWidth = viewportWidth;
    now.viewportHeight = viewportHeight;
    now.view = static_cast<int>(state.view);
    now.lighting = state.lightingOn;
    now.swapped = state.texturesSwapped;
    // Turns the per-channel arrays of the scene into one red, green, blue, alpha row per slot.
    for (int slot = 0; slot < 2; ++slot) {
        now.slotTexture[slot] = state.slotTexture[slot];
        now.colour[slot][0] = state.slotRed[slot];
        now.colour[slot][1] = state.slotGreen[slot];
        now.colour[slot][2] = state.slotBlue[slot];
        now.colour[slot][3] = state.slotAlpha[slot];
    }
    // `renderer` still has its default here; the caller sets it before comparing.
    return now;
}

// Floats are compared exactly, so even the smallest colour step counts as a change.
bool InspectedState::operator==(const InspectedState& other) const {
    bool same = pixelX == other.pixelX && pixelY == other.pixelY && viewportWidth == other.viewportWidth &&
                viewportHeight == other.viewportHeight && view == other.view && lighting == other.lighting &&
                swapped == other.swapped && renderer == other.renderer;
    for (int slot = 0; slot < 2; ++slot) {
        same = same && slotTexture[slot] == other.slotTexture[slot];
        for (int channel = 0; channel < 4; ++channel) {
            same = same && colour[slot][channel] == other.colour[slot][channel];
        }
    }
    return same;
}
