// What the pixel under the cross shows follows from these alone: while they
// stay, so do the inspector's readout and the frame's pixel.
#pragma once

#include "scene/render/renderer_kind.h"
#include "scene/scene_state.h"

#include <cstdint>

struct InspectedState {
    std::int32_t pixelX = 0, pixelY = 0, viewportWidth = 0, viewportHeight = 0;
    int view = 0;
    bool lighting = false, swapped = false;
    std::uint32_t slotTexture[2] = {};
    float colour[2][4] = {};
    RendererKind renderer = RendererKind::fixedFunction;  // the frame's; the scene sets it
    bool operator==(const InspectedState& other) const;
};

// The frame's, from the scene's choices and the viewport's size in pixels.
InspectedState inspectedStateOf(const SceneState& state, std::int32_t viewportWidth, std::int32_t viewportHeight);
