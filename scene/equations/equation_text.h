// The equations as the inspector writes them: a mode table row's and the
// combiner's, in the names of the units' inputs and results.
#pragma once

#include "scene/square.h"

#include <cstddef>

// Room for any equation of the mode table and the combiner, with the
// inspector's longest names (C0, Ct1), and to spare.
inline constexpr std::size_t equationCapacity = 64;

// The equations of unit 1 in `combiner` as the combine view sets it up,
// with the scale: "C = (C0 + Ct1)*2", "A = A0*At1". Cut to fit, always
// terminated when capacity > 0.
void writeCombineEquation(const CombinerSetting& combiner, bool alpha, char* text, std::size_t capacity);

// The equation of a mode table row written with the inspector's names: the
// result `result` (C0, C), from `input` (Cf, C0) and the texel `texel` (Ct0,
// Ct1), for an RGB texture or, with `rgbaTexture`, an RGBA one. `alpha` picks
// the alpha equation. Cut to fit `capacity`, always terminated when
// capacity > 0.
void writeUnitEquation(int mode, bool alpha, bool rgbaTexture, const char* result, const char* input,
                       const char* texel, char* text, std::size_t capacity);
