// The per-frame input phase: held keys and the pointer position turned into
// changes of the scene state. Pure, so it can be tested without a window.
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

// Applies the held keys and the pointer position to the scene state, once per frame.
// `keys` is the 256-entry key table (1 = held); one-shot keys act on a press
// from `presses` or on being held, and take it from both.
// The language and the lasting choices outlive the scene, so they are the caller's.
void applyInput(SceneState& state, std::uint8_t (&keys)[256], KeyPresses& presses, const PointerInput& pointer,
                Language& language, LastingChoices& lasting);
