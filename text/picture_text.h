// The bitmap font's glyphs written into a picture on the CPU, for pictures
// the program saves rather than draws (the check's pictures of wrong
// squares): the same glyphs, 16 pixels high, 11 apart, as the window shows
// them at scale 1.
#pragma once

#include "images/picture.h"

#include <cstdint>
#include <memory>

class PictureFont {
public:
    // The font from its BMP at `path`; nothing when it cannot be read (the
    // reader has told the user) or is not the font's 16 x 16 cells of 16 pixels.
    static std::unique_ptr<PictureFont> load(const char* path);

    // The width in pixels that write() covers with `text` in character set 0.
    int textWidth(const char* text) const;
    // Writes `text` in character set 0 with the top left of its first glyph
    // at (x, top), counted from the picture's top left, each glyph's light
    // laid over what is there in `colour` (R, G, B); what falls outside the
    // picture is left out.
    void write(Picture& picture, int x, int top, const char* text, const std::uint8_t (&colour)[3]) const;

private:
    explicit PictureFont(std::unique_ptr<Picture> glyphs) : glyphs(std::move(glyphs)) {}

    std::unique_ptr<Picture> glyphs;
};
