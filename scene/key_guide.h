// What each key of the window does, in a few words. `--help` lists every key;
// the help overlay's own lines cover the classic keys, and it lists the
// further keys in a block below them, in the user's language.
#pragma once

#include "scene/language.h"

// A key the help overlay's own lines describe; `--help` says it in English.
struct ClassicKey {
    const char* keys;  // as the user presses them
    const char* action;
};

// A key the help overlay lists in its block of further keys, on screen as
// "keys - action", so an action fits the overlay beside its keys.
struct FurtherKey {
    const char* keys;
    Translations action;  // plain ASCII: the font has no accented letters
};

inline constexpr ClassicKey classicKeys[] = {
    {"1, 2", "choose slot \"1\" (unit 0) or \"2\" (unit 1) for the keys below"},
    {"R, G, B, A", "raise the slot's red, green, blue or alpha while held"},
    {"Z", "lower the slot's alpha while held"},
    {"Shift", "with R, G, B, A or Z: the other direction"},
    {"keypad +, -", "the next or previous texture in the slot"},
    {"S", "swap the two textures while held"},
    {"P", "switch between the three combinations and all 25 pairs"},
    {"L", "lighting on or off"},
    {"H", "help while held"},
};

inline constexpr Translations furtherKeysHeading = {"More keys:", "Dalsie klavesy:"};

inline constexpr FurtherKey furtherKeys[] = {
    {"I", {"inspector on/off", "zapina/vypina inspektor"}},
    {"C", {"combine view on/off", "zapina/vypina pohlad combine"}},
    {"Ctrl+C", {"copy the inspector's OpenGL calls", "skopiruje volania OpenGL z inspektora"}},
    {"X", {"switch between GLSL shaders and fixed function", "prepina medzi shadermi GLSL a fixnou funkciou"}},
    {"F12", {"save the frame as PNG in your pictures folder", "ulozi obrazok ako PNG do priecinka s obrazkami"}},
    {"F1", {"switch between window and full screen", "prepina medzi oknom a celou obrazovkou"}},
    {"Ctrl+L", {"switch between English and Slovak", "prepina medzi anglictinou a slovencinou"}},
    {"Escape", {"quit", "ukonci program"}},
};
inline constexpr int furtherKeyCount = sizeof furtherKeys / sizeof furtherKeys[0];
