// A wrong square's picture with its labels written from the program's own
// font: "drawn", "predicted" and "difference x16" in a strip above their
// panels, each centred over its panel, a column widened where its label is
// wider than the square; at more than one square size.
#include "scene/check/check_picture.h"
#include "text/bitmap_font.h"
#include "text/picture_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::uint8_t background = 48;
constexpr int gap = 4;

// Where the three panels begin, and the picture's size, worked by hand from
// the glyphs: a label of n letters is (n - 1) * 11 + 16 pixels wide.
struct LabelledCase {
    int squareWidth, squareHeight;
    int pictureWidth, pictureHeight;
    int panelLeft[3];
};

// Frames of a flat drawn colour and a flat prediction, the square in the middle.
struct Frames {
    Frames(int width, int height) {
        frames.width = width;
        frames.height = height;
        frames.drawn.assign(static_cast<std::size_t>(width) * height * 4, 200);
        predicted.assign(frames.drawn.size(), 190);
    }
    CheckFrames frames;
    std::vector<std::uint8_t> predicted;
};

const std::uint8_t* pixelAt(const Picture& picture, int x, int rowFromTop) {
    return picture.pixels.get() + static_cast<std::size_t>(picture.height - 1 - rowFromTop) * picture.rowBytes +
           x * picture.channels;
}

bool isBackground(const Picture& picture, int x, int rowFromTop) {
    const std::uint8_t* pixel = pixelAt(picture, x, rowFromTop);
    return pixel[0] == background && pixel[1] == background && pixel[2] == background;
}

class LabelledPicture : public ::testing::TestWithParam<LabelledCase> {};

TEST_P(LabelledPicture, HasItsLabelsOverItsPanels) {
    const LabelledCase& row = GetParam();
    const std::unique_ptr<PictureFont> font = PictureFont::load(fontFile);
    ASSERT_NE(font, nullptr) << "no font at " << fontFile;
    Frames made(800, 600);
    SquareCheck check;
    check.block = {300, 200, row.squareWidth, row.squareHeight};
    const std::unique_ptr<Picture> picture = squarePicture(check, made.frames, made.predicted, font.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, row.pictureWidth);
    EXPECT_EQ(picture->height, row.pictureHeight);
    ASSERT_EQ(picture->width, row.pictureWidth);
    ASSERT_EQ(picture->height, row.pictureHeight);

    // The panels below the strip: drawn, predicted, the difference of 10 made 160.
    const int stripBottom = gap + glyphSide;
    const std::uint8_t expected[3] = {200, 190, 160};
    for (int panel = 0; panel < 3; ++panel) {
        for (const int corner : {0, 1}) {
            const int x = row.panelLeft[panel] + corner * (row.squareWidth - 1);
            const int y = stripBottom + gap + corner * (row.squareHeight - 1);
            EXPECT_EQ(pixelAt(*picture, x, y)[1], expected[panel]) << "panel " << panel << " at " << x << "," << y;
        }
        EXPECT_TRUE(isBackground(*picture, row.panelLeft[panel] - 1, stripBottom + gap)) << "panel " << panel;
    }

    // The strip: nothing lit in the gap above it; each label lit within its
    // width centred over its panel, and nowhere else; wider from left to right.
    for (int x = 0; x < picture->width; ++x) {
        for (int y = 0; y < gap; ++y) {
            ASSERT_TRUE(isBackground(*picture, x, y)) << "lit above the labels at " << x << "," << y;
        }
    }
    int claimed = 0;
    int previousWidth = 0;
    for (int panel = 0; panel < 3; ++panel) {
        const int centre2 = 2 * row.panelLeft[panel] + row.squareWidth;
        const int labelWidth = font->textWidth(panelLabels[panel]);
        const int from = (centre2 - labelWidth) / 2 - 1;
        const int to = (centre2 + labelWidth) / 2 + 1;
        int left = picture->width, right = -1, lit = 0;
        for (int x = std::max(0, from); x < std::min(picture->width, to); ++x) {
            for (int y = gap; y < stripBottom; ++y) {
                if (!isBackground(*picture, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++lit;
                }
            }
        }
        ASSERT_GE(right, left) << "no label over panel " << panel;
        EXPECT_GT(lit, 40) << "hardly a label over panel " << panel;
        EXPECT_NEAR(left + right + 1, centre2, 12) << "the label over panel " << panel << " is not centred on it";
        EXPECT_GT(right - left, previousWidth) << "the label over panel " << panel << " is not the longer";
        previousWidth = right - left;
        claimed += lit;
    }
    int litInStrip = 0;
    for (int x = 0; x < picture->width; ++x) {
        for (int y = gap; y < stripBottom; ++y) {
            litInStrip += isBackground(*picture, x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(litInStrip, claimed) << "the strip is lit outside its three labels";
}

INSTANTIATE_TEST_SUITE_P(Squares, LabelledPicture,
                         ::testing::Values(
                             // Labels 60, 104 and 159 wide: the second and third columns widen.
                             LabelledCase{100, 100, 379, 128, {4, 110, 245}},
                             // Every label narrower than its panel.
                             LabelledCase{256, 256, 784, 284, {4, 264, 524}},
                             // A small square under each label.
                             LabelledCase{20, 30, 339, 58, {24, 110, 245}}));

TEST(CheckPicture, WithoutAFontThePanelsStandAlone) {
    Frames made(800, 600);
    SquareCheck check;
    check.block = {300, 200, 20, 30};
    const std::unique_ptr<Picture> picture = squarePicture(check, made.frames, made.predicted);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3 * 20 + 4 * gap);
    EXPECT_EQ(picture->height, 30 + 2 * gap);
}

TEST(PictureFont, TextRunningOffThePictureIsCutAtItsEdges) {
    const std::unique_ptr<PictureFont> font = PictureFont::load(fontFile);
    ASSERT_NE(font, nullptr);
    Picture picture;
    picture.width = 20;
    picture.height = 10;
    picture.rowBytes = 60;
    picture.pixels.reset(new std::uint8_t[200 * 3]());
    const std::uint8_t white[3] = {255, 255, 255};
    font->write(picture, -6, -4, "WWW", white);
    const std::uint8_t* start = picture.pixels.get();
    EXPECT_GT(std::count_if(start, start + 200 * 3, [](std::uint8_t value) { return value > 0; }), 20);
    EXPECT_EQ(font->textWidth("WWW"), 2 * 11 + 16);
    EXPECT_EQ(font->textWidth(""), 0);
}

}  // namespace
