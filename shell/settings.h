// The program's settings: built-in values, then what the start-up file says,
// then what the keys change while it runs (F1, Ctrl+L, I, C).
#pragma once

#include "scene/language.h"
#include "scene/lasting_choices.h"

#include <cstdint>

struct Settings {
    bool fullscreen = true;
    std::int32_t screenWidth = 800;  // client size, and the full-screen display mode
    std::int32_t screenHeight = 600;
    std::int32_t colorBits = 16;
    Language language = Language::english;
    LastingChoices lasting;  // I and C: carried over F1 like the language
};
