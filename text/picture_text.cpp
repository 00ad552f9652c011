/*
 * Lays glyphs from the font's picture over another picture, texel by texel on the CPU. load
 * accepts only a picture of the exact size that write's cell arithmetic assumes. textWidth and
 * write both ask listedGlyph which characters count, so the measured width matches what is
 * written.
 */
#include "text/picture_text.h"

#include "images/bmp_texture.h"
#include "text/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int cellsPerRow = 16;
constexpr int fontSide = cellsPerRow * glyphSide;
constexpr int advance = static_cast<int>(glyphAdvance);

}  // namespace

std::unique_ptr<PictureFont> PictureFont::load(const char* path) {
    std::unique_ptr<Picture> glyphs = loadBmpImage(path);
    // write finds its texels by these sizes alone: 256 x 256, three bytes each.
    if (!glyphs || glyphs->width != fontSide || glyphs->height != fontSide || glyphs->channels != 3) {
        return nullptr;
    }
    return std::unique_ptr<PictureFont>(new (std::nothrow) PictureFont(std::move(glyphs)));
}

int PictureFont::textWidth(const char* text) const {
    int glyphs = 0;
    for (const char* at = text; *at; ++at) {
        glyphs += listedGlyph(*at, 0) >= 0 ? 1 : 0;
    }
    // The last glyph counts its full square: three glyphs take 2 * 11 + 16 = 38.
    return glyphs == 0 ? 0 : (glyphs - 1) * advance + glyphSide;
}

void PictureFont::write(Picture& picture, int x, int top, const char* text, const std::uint8_t (&colour)[3]) const {
    int pen = x;
    for (const char* at = text; *at; ++at) {
        const int glyph = listedGlyph(*at, 0);
        if (glyph < 0) {
            // The pen stays, as textWidth counts nothing here.
            continue;
        }
        const int cellLeft = (glyph % cellsPerRow) * glyphSide;
        const int cellTop = (glyph / cellsPerRow) * glyphSide;
        for (int down = 0; down < glyphSide; ++down) {
            const int row = top + down;
            if (row < 0 || row >= picture.height) {
                continue;
            }
            // Both pictures keep their bottom row first.
            const std::uint8_t* source = glyphs->pixels.get() +
                                         static_cast<std::size_t>(fontSide - 1 - (cellTop + down)) * glyphs->rowBytes;
            std::uint8_t* target =
                picture.pixels.get() + static_cast<std::size_t>(picture.height - 1 - row) * picture.rowBytes;
            // Squares are 16 wide but 11 apart, so neighbours share five columns; black texels
            // there change nothing.
            for (int across = 0; across < glyphSide; ++across) {
                const int column = pen + across;
                if (column < 0 || column >= picture.width) {
                    continue;
                }
                const std::uint8_t* texel = source + (cellLeft + across) * 3;
                // White glyphs on black: their brightness is how much of the colour they lay on.
                const int light = std::max({texel[0], texel[1], texel[2]});
                // A fourth channel, where the picture has one, stays as it was.
                std::uint8_t* pixel = target + column * picture.channels;
                for (int part = 0; part < 3; ++part) {
                    // The difference may be negative, so it is worked signed: 200 laid over 100
                    // adds 50 at light 128 and the full 100 at 255.
                    const float change = static_cast<float>((colour[part] - pixel[part]) * light) / 255.0f;
                    pixel[part] = static_cast<std::uint8_t>(pixel[part] + std::lround(change));
                }
            }
        }
        pen += advance;
    }
}
