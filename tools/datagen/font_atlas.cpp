/*
 * Rasterises two fonts into one square grid of character cells. Glyphs are first gathered in a
 * single-channel coverage buffer, the regular set in the upper half and the bold set in the lower,
 * and that buffer is then copied to all three colour channels. The FreeType handles are held by
 * small owner classes, so an exception from a glyph still releases them.
 */
#include "font_atlas.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

constexpr int atlasSide = 256;
constexpr int cellSide = 16;
constexpr int cellsPerRow = atlasSide / cellSide;
// Half of the 256 cells, so the second set starts at row 8. Only 96 are drawn; the last two rows
// of each half stay black.
constexpr int cellsPerSet = 128;
constexpr int firstCode = 32;
constexpr int glyphCount = 96;  // codes 32..127
constexpr int blankCode = 127;  // DEL has no picture
// The program advances 11 of 16 units per character, so the font is drawn a
// little wider than square to fill that advance.
constexpr int pixelWidth = 16;
constexpr int pixelHeight = 13;
constexpr int penLeft = 1;
constexpr int baselineFromTop = 12;
// Glyphs stay inside the cell less a one-pixel border, so linear filtering
// never reaches into the next cell.
constexpr int inkMargin = 1;

// Owns the FreeType library handle. Copying is disabled because two owners would release the same
// handle twice.
class FontLibrary {
public:
    FontLibrary() {
        if (FT_Init_FreeType(&library_) != 0) {
            throw std::runtime_error("FreeType could not start");
        }
    }
    ~FontLibrary() { FT_Done_FreeType(library_); }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FT_Library handle() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// Owns one opened face at a fixed pixel size. The library must outlive it, as FreeType releases a
// library's remaining faces together with the library.
class FontFace {
public:
    FontFace(const FontLibrary& library, const std::string& path) {
        if (FT_New_Face(library.handle(), path.c_str(), 0, &face_) != 0) {
            throw std::runtime_error("FreeType could not open font " + path +
                                     " (is fonts-dejavu-core installed?)");
        }
        if (FT_Set_Pixel_Sizes(face_, pixelWidth, pixelHeight) != 0) {
            // A destructor does not run when its constructor throws, so the face is released by
            // hand here.
            FT_Done_Face(face_);
            throw std::runtime_error("FreeType could not size font " + path);
        }
    }
    ~FontFace() { FT_Done_Face(face_); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face handle() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

// Renders one character and merges it into its cell. The bitmap is placed relative to a pen
// position and baseline, then clipped to the inner 14 x 14 pixels, which also keeps each write
// inside the buffer.
void drawGlyph(FT_Face face, int code, int cellLeft, int cellTop, std::vector<std::uint8_t>& coverage) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        throw std::runtime_error("FreeType could not render character code " + std::to_string(code));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        throw std::runtime_error("FreeType gave no grey-level bitmap for code " + std::to_string(code));
    }
    const int left = cellLeft + penLeft + slot->bitmap_left;
    const int minX = cellLeft + inkMargin;
    const int maxX = cellLeft + cellSide - 1 - inkMargin;
    const int minY = cellTop + inkMargin;
    const int maxY = cellTop + cellSide - 1 - inkMargin;
    // A glyph that sits too low or too high (the underscore hangs below the
    // descender) is moved inside the cell rather than cut.
    int top = cellTop + baselineFromTop - slot->bitmap_top;
    const int rows = static_cast<int>(bitmap.rows);
    if (rows <= maxY - minY + 1) {
        // With cellTop 0 the rows allowed are 1 to 14. A one-row glyph with bitmap_top -3 would
        // land on row 15 and is moved up to 14. Glyphs taller than 14 rows skip this and lose the
        // rows outside.
        top = std::clamp(top, minY, maxY - rows + 1);
    }
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < minY || y > maxY) {
            continue;
        }
        // Rows are pitch bytes apart, which can differ from the width; the signed cast keeps the
        // product from being computed as unsigned.
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            if (x >= minX && x <= maxX) {
                std::uint8_t& target = coverage[static_cast<std::size_t>(y) * atlasSide + x];
                target = std::max(target, static_cast<std::uint8_t>(source[column]));
            }
        }
    }
}

void drawCharacterSet(FT_Face face, int firstCell, std::vector<std::uint8_t>& coverage) {
    for (int index = 0; index < glyphCount; ++index) {
        const int code = firstCode + index;
        if (code == ' ' || code == blankCode) {
            continue;
        }
        // Code 65 has index 33: column 1, row 2, so pixel (16, 32) in the regular set. In the bold
        // set it is cell 161, at pixel (16, 160).
        const int cell = firstCell + index;
        drawGlyph(face, code, (cell % cellsPerRow) * cellSide, (cell / cellsPerRow) * cellSide, coverage);
    }
}

}  // namespace

RgbImage renderFontAtlas(const std::string& regularFontPath, const std::string& boldFontPath) {
    // Declared before the faces, so it is destroyed after them.
    FontLibrary library;
    FontFace regular(library, regularFontPath);
    FontFace bold(library, boldFontPath);

    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(atlasSide) * atlasSide, 0);
    drawCharacterSet(regular.handle(), 0, coverage);
    drawCharacterSet(bold.handle(), cellsPerSet, coverage);

    RgbImage atlas(atlasSide, atlasSide);
    for (int y = 0; y < atlasSide; ++y) {
        for (int x = 0; x < atlasSide; ++x) {
            const std::uint8_t level = coverage[static_cast<std::size_t>(y) * atlasSide + x];
            std::uint8_t* pixel = atlas.at(x, y);
            pixel[0] = pixel[1] = pixel[2] = level;
        }
    }
    return atlas;
}
