// The demonstration's choices between frames: what the keys change and the
// views draw. Plain data, so the input phase can be exercised without OpenGL.
#pragma once

#include "images/texture_catalogue.h"
#include "platform/win32.h"
#include "scene/view_layout.h"

#include <cstdint>

struct SceneState {
    float framesPerSecond = 200.0f;  // the previous frame's rate; divides the colour step
    bool lightingOn = false;
    View viewBeneath = View::combinations;  // P's choice, shown while no lasting view is
    View view = View::combinations;         // the frame's: the lasting view, else viewBeneath
    std::int32_t selectedSlot = 1;     // 0 = slot "1" (unit 0), 1 = slot "2" (unit 1)
    std::uint32_t slotTexture[2] = {2, 24};
    std::uint32_t textureTotal = textureCount;  // the catalogue's, then the pictures the user added
    float slotAlpha[2] = {1.0f, 0.8f};
    float slotRed[2] = {1.0f, 1.0f};
    float slotGreen[2] = {1.0f, 1.0f};
    float slotBlue[2] = {1.0f, 1.0f};
    bool texturesSwapped = false;  // S is held, or a rendered frame's choice: the slots' textures trade places
    bool helpShown = false;        // H is held, or a rendered frame's choice
    POINT cursorScreen{};  // pointer in screen pixels, written every frame
    std::int32_t cursorX = 0;  // the cross, in the drawing space
    std::int32_t cursorY = 0;
    std::int32_t pointerPixelX = 0;  // the frame's pixel under the pointer, rows from the bottom
    std::int32_t pointerPixelY = 0;
};
