// The check's runs: each view is drawn once per row, with its lighting,
// textures and colours, so that every square is checked lit and unlit, on
// RGB catalogue pictures and on RGBA ones.
#pragma once

#include "scene/equations/colour.h"
#include "scene/views/view_squares.h"

#include <cstdint>

struct CheckRun {
    const char* textures;       // as the report names them
    bool ownPictures;           // the check's RGBA pictures, else the catalogue's
    std::uint32_t texture[2];   // slot "1"'s and "2"'s: catalogue rows, or which of the check's pictures
    Colour slotColour[2];
    bool lit;
};

extern const CheckRun checkRuns[];
extern const int checkRunCount;

// The views' inputs for `run`, the check's pictures from row `firstOwnRow`
// of the texture list.
ViewInputs checkRunInputs(const CheckRun& run, std::uint32_t firstOwnRow);
