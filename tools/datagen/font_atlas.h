// The text font: 16 x 16 cells of 16 x 16 pixels, white glyphs on black.
// Top half: DejaVu Sans Mono, codes 32..127 from the top left cell on;
// bottom half: the same codes in DejaVu Sans Mono Bold.
#pragma once

#include "image.h"

#include <string>

// Throws std::runtime_error if FreeType cannot load a font or a glyph.
RgbImage renderFontAtlas(const std::string& regularFontPath, const std::string& boldFontPath);
