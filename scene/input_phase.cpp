#include "scene/input_phase.h"

#include "scene/pointer_place.h"
#include "scene/views/views.h"

namespace {

// Moves one colour channel a step up or down and keeps it within [0, 1].
void stepChannel(float& channel, bool raise, float step) {
    channel = raise ? channel + step : channel - step;
    if (channel > 1.0f) {
        channel = 1.0f;
    }
    if (channel < 0.0f) {
        channel = 0.0f;
    }
}

}  // namespace

void followPointer(SceneState& state, const PointerInput& pointer) {
    // The cross sits under the pointer and the inspector reads the pixel
    // there, at any size of the window.
    state.cursorScreen = pointer.screen;
    const PointerPlace place = placePointer(pointer.client, pointer.frameWidth, pointer.frameHeight);
    state.cursorX = place.drawingX;
    state.cursorY = place.drawingY;
    state.pointerPixelX = place.pixelX;
    state.pointerPixelY = place.pixelY;
}

FrameEvents applyInput(SceneState& state, const std::uint8_t (&keys)[256], KeyPresses& presses,
                       const PointerInput& pointer, Language& language, LastingChoices& lasting) {
    followPointer(state, pointer);
    FrameEvents events;

    // Ctrl+L switches the language, L alone the lighting below.
    const KeyPress lightingOrLanguage = takePress(keys, presses, 'L');
    if (lightingOrLanguage == KeyPress::withControl) {
        language = nextLanguage(language);
    }
    if (takePress(keys, presses, 'I') != KeyPress::none) {
        lasting.inspectorShown = !lasting.inspectorShown;
    }
    // Ctrl+C copies the inspector's calls when it is shown; C alone turns the
    // combine view on or off, if the driver has the combiner (the scene
    // decides, as it knows the driver).
    const KeyPress copyOrCombine = takePress(keys, presses, 'C');
    events.copyCalls = copyOrCombine == KeyPress::withControl && lasting.inspectorShown;
    events.toggleCombineView = copyOrCombine == KeyPress::plain;

    events.toggleRenderer = takePress(keys, presses, 'X') != KeyPress::none;
    events.screenshot = takePress(keys, presses, VK_F12) != KeyPress::none;

    // Only one of 1 and 2 acts per frame; a 2 pressed with 1 acts in a later frame.
    if (takePress(keys, presses, '1') != KeyPress::none) {
        state.selectedSlot = 0;
    } else if (takePress(keys, presses, '2') != KeyPress::none) {
        state.selectedSlot = 1;
    }
    const std::int32_t slot = state.selectedSlot;

    if (lightingOrLanguage == KeyPress::plain) {
        state.lightingOn = !state.lightingOn;
    }

    // Only one of + and - acts per frame; a - held with + acts in a later frame.
    const std::uint32_t lastTexture = state.textureTotal - 1;
    std::uint32_t& texture = state.slotTexture[slot];
    if (takePress(keys, presses, VK_ADD) != KeyPress::none) {
        texture += 1;
        if (texture > lastTexture) {
            texture = lastTexture;
        }
    } else if (takePress(keys, presses, VK_SUBTRACT) != KeyPress::none) {
        texture -= 1;  // 0 wraps to the largest value, which the check below brings back to 0
        if (texture > lastTexture) {
            texture = 0;
        }
    }

    // A step per frame scaled by the frame rate, so a held key changes a channel
    // at the same speed whatever the rate.
    const float step = 0.2f / state.framesPerSecond;
    const bool shiftHeld = keys[VK_SHIFT] != 0;
    if (keyHeld(keys, 'A')) {
        stepChannel(state.slotAlpha[slot], !shiftHeld, step);
    } else if (keyHeld(keys, 'Z')) {
        stepChannel(state.slotAlpha[slot], shiftHeld, step);
    }
    if (keyHeld(keys, 'R')) {
        stepChannel(state.slotRed[slot], !shiftHeld, step);
    }
    if (keyHeld(keys, 'G')) {
        stepChannel(state.slotGreen[slot], !shiftHeld, step);
    }
    if (keyHeld(keys, 'B')) {
        stepChannel(state.slotBlue[slot], !shiftHeld, step);
    }

    if (takePress(keys, presses, 'P') != KeyPress::none) {
        state.viewBeneath = nextViewBeneath(state.viewBeneath);
    }

    // S and H act while they are held.
    state.texturesSwapped = keyHeld(keys, 'S');
    state.helpShown = keyHeld(keys, 'H');
    return events;
}
