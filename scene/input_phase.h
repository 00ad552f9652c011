// The per-frame input phase: held keys and the pointer position turned into
// changes of the scene state, and the one-shot keys' actions into the frame's
// events. Pure, so it can be tested without a window.
#pragma once

#include "platform/win32.h"
#include "scene/key_presses.h"
#include "scene/language.h"
#include "scene/lasting_choices.h"
#include "scene/scene_state.h"

#include <cstdint>

// The pointer as a frame finds it: on the screen, and in the window's client
// pixels over a frame of `frameWidth` x `frameHeight` pixels.
struct PointerInput {
    POINT screen;
    POINT client;
    std::int32_t frameWidth;
    std::int32_t frameHeight;
};

// What the keys ask a frame to do once, after it is drawn.
struct FrameEvents {
    bool copyCalls = false;          // Ctrl+C with the inspector shown
    bool screenshot = false;         // F12
    bool toggleCombineView = false;  // C; the scene decides, as it knows the driver
    bool toggleRenderer = false;     // X: fixed function or shaders; the scene decides, as above
};

// Places the cross and the inspected pixel under the pointer.
void followPointer(SceneState& state, const PointerInput& pointer);

// Follows the pointer and applies the keys to the scene state, once per frame.
// `keys` is the 256-entry key table (1 = held), read only; one-shot keys act
// on a press from `presses` or on being held, once per key-down, and say what
// they ask for in the returned events.
// The language and the lasting choices outlive the scene, so they are the caller's.
FrameEvents applyInput(SceneState& state, const std::uint8_t (&keys)[256], KeyPresses& presses,
                       const PointerInput& pointer, Language& language, LastingChoices& lasting);
