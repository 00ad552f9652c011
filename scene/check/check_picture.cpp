/*
 * Lays parts of two full frames, the drawn one and the predicted one, side by side in a new
 * picture, with their enlarged difference as the third panel. The columns are measured first,
 * since a label can be wider than its panel; the size of the picture follows from them, then the
 * background, the pixels and last the labels are put in. The caller owns the result, and gets null
 * when either allocation fails.
 */
#include "scene/check/check_picture.h"

#include "text/bitmap_font.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr int gap = 4;
constexpr std::uint8_t background = 48;
constexpr std::uint8_t labelColour[3] = {255, 255, 255};

// The label spells the factor out as text, so a changed gain stops the build here until the label
// is changed too.
static_assert(differenceGain == 16, "the third label names the gain");

}  // namespace

std::unique_ptr<Picture> squarePicture(const SquareCheck& check, const CheckFrames& frames,
                                       const std::vector<std::uint8_t>& predicted, const PictureFont* font) {
    const PixelBlock& block = check.block;
    // Each panel's column is as wide as the panel or its label, whichever is wider.
    int columnLeft[3];
    int panelLeft[3];
    int labelWidth[3] = {};
    // Starts at the left margin and moves past each column and the gap after it. A block 20 wide
    // under a label 30 wide gets a column of 30: the column starts at 4, the panel at 9, and the
    // next column at 38.
    int right = gap;
    for (int panel = 0; panel < 3; ++panel) {
        labelWidth[panel] = font ? font->textWidth(panelLabels[panel]) : 0;
        const int columnWidth = std::max(block.width, labelWidth[panel]);
        columnLeft[panel] = right;
        panelLeft[panel] = right + (columnWidth - block.width) / 2;
        right += columnWidth + gap;
    }
    const int labelStrip = font ? glyphSide + gap : 0;
    auto picture = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!picture) {
        return nullptr;
    }
    // Where alpha was compared, a second row below shows it in grey (the
    // picture's rows go from the bottom: alpha's come first).
    const int rows = check.alphaCompared ? 2 : 1;
    // The last column has already added its gap, so this includes the right margin.
    picture->width = right;
    // One gap below each row and one above the top one: a block 20 high with alpha takes 20 * 2 +
    // 4 * 3 = 52, plus the label strip.
    picture->height = block.height * rows + gap * (rows + 1) + labelStrip;
    picture->channels = 3;
    picture->rowBytes = picture->width * 3;
    const auto size = static_cast<std::size_t>(picture->rowBytes) * static_cast<std::size_t>(picture->height);
    picture->pixels.reset(new (std::nothrow) std::uint8_t[size]);
    if (!picture->pixels) {
        return nullptr;
    }
    std::fill(picture->pixels.get(), picture->pixels.get() + size, background);
    // Rows count from the bottom, so the panels keep their rows below the strip.
    for (std::int32_t row = 0; row < block.height; ++row) {
        for (std::int32_t column = 0; column < block.width; ++column) {
            const std::uint8_t* drawn = CheckFrames::pixel(frames.drawn, frames.width, block.x + column, block.y + row);
            // Read with the frame's width, so `predicted` must have the same size and row order as
            // the drawn frame.
            const std::uint8_t* worked = CheckFrames::pixel(predicted, frames.width, block.x + column, block.y + row);
            for (int shown = 0; shown < rows; ++shown) {
                // With two rows of a block 20 high, colour (shown 0) starts at row 28 and alpha
                // (shown 1) at row 4. With one row, colour starts at 4.
                const std::size_t bottom = static_cast<std::size_t>(rows - 1 - shown) * (block.height + gap) + gap;
                std::uint8_t* out = picture->pixels.get() + (bottom + row) * picture->rowBytes;
                std::uint8_t* panels[3] = {out + (panelLeft[0] + column) * 3, out + (panelLeft[1] + column) * 3,
                                           out + (panelLeft[2] + column) * 3};
                for (int part = 0; part < 3; ++part) {
                    // Alpha is byte 3 of the pixel; copied to all three channels it comes out
                    // grey.
                    const int from = shown == 0 ? part : 3;
                    panels[0][part] = drawn[from];
                    panels[1][part] = worked[from];
                    // A difference of 3 shows as 48 and one of 15 as 240; from 16 on the product
                    // passes 255 and is held there, since the cast alone would wrap it round to
                    // dark.
                    panels[2][part] =
                        static_cast<std::uint8_t>(std::min(255, std::abs(drawn[from] - worked[from]) * differenceGain));
                }
            }
        }
    }
    if (font) {
        for (int panel = 0; panel < 3; ++panel) {
            // The same width as in the layout loop above; the two must stay alike for a label to
            // sit centred over its panel.
            const int columnWidth = std::max(block.width, labelWidth[panel]);
            font->write(*picture, columnLeft[panel] + (columnWidth - labelWidth[panel]) / 2, gap, panelLabels[panel],
                        labelColour);
        }
    }
    return picture;
}
