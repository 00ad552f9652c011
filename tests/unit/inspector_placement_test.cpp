// The inspector panel's layout against what it must leave alone: the square
// under the cross, the cross, and every text of the frame that it does not
// cover whole.
#include "scene/inspector/inspector_placement.h"

#include <gtest/gtest.h>

#include <string>


namespace {

// A panel of `readoutLines` lines of `width` characters, then `callLines` calls.
InspectorText panelText(int readoutLines, int callLines, int width) {
    InspectorText text;
    // Readout and call lines share one array, calls last, so the index of the first call equals
    // the number of readout lines: panelText(11, 17, 69) gives 28 lines with the first call at
    // index 11.
    text.lines.resize(static_cast<std::size_t>(readoutLines + callLines));
    for (InspectorText::Line& line : text.lines) {
        line.text.assign(static_cast<std::size_t>(width), 'x');
    }
    text.lineCount = readoutLines + callLines;
    text.firstCallLine = readoutLines;
    text.callLineCount = callLines;
    return text;
}

// The layout starts out fresh for each case, so nothing from an earlier placement can reach the
// next check.
PanelLayout laidOut(const InspectorText& text, const PanelBox& keepClear, const FrameTexts& texts) {
    PanelLayout layout;
    layOutInspectorPanel(text, keepClear, texts, layout);
    return layout;
}

PanelBox squareAround(float x, float y, float side) { return {x - side / 2.0f, y - side / 2.0f, side, side}; }

// The comparisons include equality: a text flush with the panel's edge still counts as covered
// whole.
bool inside(const PanelBox& outer, const TextBox& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Label rows as the views have them: across the frame at several heights.
FrameTexts labelRows() {
    // 24 boxes of 240 by 16. The rows at 552, 568 and 584 touch and end at the frame's top, 600;
    // those at 320, 340 and 360 leave gaps of 4 units, so a panel edge there can easily cut a row.
    FrameTexts texts;
    for (const float y : {584.0f, 568.0f, 552.0f, 360.0f, 340.0f, 320.0f, 262.0f, 158.0f}) {
        for (const float x : {0.0f, 275.0f, 540.0f}) {
            texts.add({x, y, 240.0f, 16.0f});
        }
    }
    return texts;
}

::testing::AssertionResult laidOutClear(const PanelLayout& layout, const PanelBox& keepClear, const FrameTexts& texts) {
    // Success says only that the parts present are well placed. How many there are is not judged
    // here, so tests that depend on the count assert partCount themselves.
    for (int part = 0; part < layout.partCount; ++part) {
        const PanelBox& box = layout.parts[part].box;
        if (box.x < 0.0f || box.y < 0.0f || box.x + box.width > 800.0f || box.y + box.height > 600.0f) {
            return ::testing::AssertionFailure() << "part " << part << " leaves the frame";
        }
        if (boxesOverlap(box, keepClear)) {
            return ::testing::AssertionFailure() << "part " << part << " covers the square or the cross";
        }
        for (int index = 0; index < texts.count; ++index) {
            const TextBox& text = texts.boxes[index];
            // A text box is copied into a PanelBox so that the same overlap test serves for both.
            // Overlap alone is no failure: a text may be hidden, but not partly.
            const PanelBox asBox{text.x, text.y, text.width, text.height};
            if (boxesOverlap(box, asBox) && !inside(box, text)) {
                return ::testing::AssertionFailure()
                       << "part " << part << " cuts the text at " << text.x << ", " << text.y;
            }
        }
    }
    if (layout.partCount == 2 && boxesOverlap(layout.parts[0].box, layout.parts[1].box)) {
        return ::testing::AssertionFailure() << "the parts overlap";
    }
    return ::testing::AssertionSuccess();
}

TEST(InspectorPlacement, NeverCoversWhatItExplainsNorCutsAText) {
    const FrameTexts texts = labelRows();
    const FrameTexts noTexts;
    for (const int side : {0, 60, 84, 100, 160, 256}) {
        // 25 heights by 33 columns for each of six sizes, including crosses on the frame's very
        // edge, where the square hangs over it: side 60 around x = 0 starts at -30.
        for (float y = 0.0f; y <= 600.0f; y += 25.0f) {
            for (float x = 0.0f; x <= 800.0f; x += 25.0f) {
                SCOPED_TRACE(::testing::Message() << "square of " << side << " around " << x << ", " << y);
                const PanelBox keepClear = panelKeepClear(ViewSquare{}, x, y);
                ViewSquare square;
                square.kind = ViewSquare::Kind::gridSquare;
                const PanelBox around = squareAround(x, y, static_cast<float>(side));
                // The casts lose nothing: the steps of 25 and the even sides give whole corners.
                // An odd side would be truncated toward zero and shift the square off its cross.
                square.place = {static_cast<int>(around.x), static_cast<int>(around.y), side};
                // Side 0 stands for a cross with no grid square under it, so the area from the
                // default ViewSquare is used as it is.
                const PanelBox clear = side == 0 ? keepClear : panelKeepClear(square, x, y);
                const InspectorText text = panelText(11, 17, 69);
                EXPECT_TRUE(laidOutClear(laidOut(text, clear, noTexts), clear, noTexts));
                EXPECT_TRUE(laidOutClear(laidOut(text, clear, texts), clear, texts));
            }
        }
    }
}

TEST(InspectorPlacement, GoesWholeToTheCornerAcrossFromTheCross) {
    // At scale 0.7 this panel is 30 * 11 * 0.7 + 10 = 241 wide and 10 * 16 * 0.7 + 10 = 122 tall,
    // so its left edge is at 559 when it sits on the right.
    const InspectorText text = panelText(6, 4, 30);
    const struct {
        const char* quadrant;
        float crossX, crossY;
        float expectedX, expectedTop;  // the panel's left edge and top edge
    } rows[] = {
        {"lower left", 100.0f, 100.0f, 800.0f - (30 * 11.0f * 0.7f + 10.0f), 600.0f},
        {"lower right", 700.0f, 100.0f, 0.0f, 600.0f},
        {"upper left", 100.0f, 500.0f, 800.0f - (30 * 11.0f * 0.7f + 10.0f), 10 * 16.0f * 0.7f + 10.0f},
        {"upper right", 700.0f, 500.0f, 0.0f, 10 * 16.0f * 0.7f + 10.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quadrant);
        const PanelLayout layout = laidOut(text, panelKeepClear(ViewSquare{}, row.crossX, row.crossY), FrameTexts{});
        ASSERT_EQ(layout.partCount, 1);
        EXPECT_FLOAT_EQ(layout.parts[0].textScale, 0.7f);
        EXPECT_FLOAT_EQ(layout.parts[0].box.x, row.expectedX);
        // y is the box's lower edge and grows upward, so the top is y plus height: 600 for a panel
        // at the frame's top, 122 for one at its bottom.
        EXPECT_FLOAT_EQ(layout.parts[0].box.y + layout.parts[0].box.height, row.expectedTop);
    }
}

TEST(InspectorPlacement, SplitsThenShrinksWhereTheWholePanelHasNoRoom) {
    // 28 lines at 0.7 are 323.6 units tall: beside a square in the middle
    // band there is room above and below for its halves only.
    const InspectorText text = panelText(11, 17, 69);
    ViewSquare square;
    square.kind = ViewSquare::Kind::combineSquare;
    // The square spans 226 to 310 in height, leaving at most 290 above and 226 below. The
    // readout's 11 lines need 133.2 units and the 17 calls 200.4: either fits on one side, but
    // stacked they need 333.6.
    square.place = {430, 226, 84};
    const PanelBox clear = panelKeepClear(square, 470.0f, 270.0f);
    const PanelLayout split = laidOut(text, clear, FrameTexts{});
    ASSERT_EQ(split.partCount, 2);
    EXPECT_FLOAT_EQ(split.parts[0].textScale, 0.7f);
    EXPECT_EQ(split.parts[0].lineCount, 11);
    // The cut falls between the readout and the calls, not at half the lines.
    EXPECT_EQ(split.parts[1].firstLine, 11);
    EXPECT_EQ(split.parts[1].lineCount, 17);

    // A 256 square with its cross leaves 280 units above it: the halves do not
    // fit beside each other there nor below it, the whole panel does at 0.6.
    square.kind = ViewSquare::Kind::combination;
    square.place = {275, 50, 256};
    const PanelBox wide = panelKeepClear(square, 400.0f, 300.0f);
    const PanelLayout shrunk = laidOut(text, wide, FrameTexts{});
    EXPECT_TRUE(laidOutClear(shrunk, wide, FrameTexts{}));
    ASSERT_EQ(shrunk.partCount, 1);
    // At 0.6 the 28 lines take 28 * 16 * 0.6 + 10 = 278.8 units, just within the 280.
    EXPECT_FLOAT_EQ(shrunk.parts[0].textScale, 0.6f);
}

// A readout line three panel lines long: wrapped, its pieces stay together
// in the readout's part, the calls' part starts with the first call, and
// each piece fits its box at the part's text scale, whole, split or shrunk.
TEST(InspectorPlacement, AWrappedLineFitsItsPartAtEveryScale) {
    InspectorText text = panelText(11, 17, 69);
    std::string longLine;
    // Thirty words of five characters make 150; two pieces of 69 columns would hold only 138,
    // hence a third.
    while (longLine.size() < 150) {
        longLine += "word ";
    }
    // Index 2 lies in the readout, so wrapping it moves the calls down in the panel while
    // firstCallLine, which counts unwrapped lines, stays 11.
    text.lines[2].text = longLine;
    ViewSquare combineSquare;
    combineSquare.kind = ViewSquare::Kind::combineSquare;
    combineSquare.place = {430, 226, 84};
    ViewSquare largeSquare;
    largeSquare.kind = ViewSquare::Kind::combination;
    largeSquare.place = {275, 50, 256};
    const struct {
        const char* name;
        PanelBox keepClear;
        int parts;
        bool shrunk;
    } rows[] = {
        {"whole, across from the cross", panelKeepClear(ViewSquare{}, 100.0f, 100.0f), 1, false},
        {"split beside a square in the middle band", panelKeepClear(combineSquare, 470.0f, 270.0f), 2, false},
        {"shrunk above a large square", panelKeepClear(largeSquare, 400.0f, 300.0f), 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PanelLayout layout = laidOut(text, row.keepClear, FrameTexts{});
        EXPECT_TRUE(laidOutClear(layout, row.keepClear, FrameTexts{}));
        ASSERT_EQ(layout.partCount, row.parts);
        // No exact scale is expected: with two more lines the panel would be 298 tall at 0.6, over
        // the 280 above the large square, so it has to shrink further than 28 lines do.
        EXPECT_EQ(layout.parts[0].textScale < 0.7f, row.shrunk) << layout.parts[0].textScale;
        ASSERT_EQ(layout.lines.size(), 28u + 2u) << "the long line in three";
        int next = 0;
        for (int part = 0; part < layout.partCount; ++part) {
            const PanelPart& panelPart = layout.parts[part];
            // The parts must follow on without gap or repeat: each starts where the one before
            // ended, and the sum reaches all 30 pieces.
            ASSERT_EQ(panelPart.firstLine, next);
            next += panelPart.lineCount;
            for (int piece = panelPart.firstLine; piece < next; ++piece) {
                const PanelLine& line = layout.lines[static_cast<std::size_t>(piece)];
                // The same width rule as for a whole panel: 69 columns at 0.7 need 541.3 units
                // with the padding on both sides. The extra 0.001 absorbs float rounding.
                EXPECT_LE(static_cast<float>(line.columns()) * 11.0f * panelPart.textScale + 2.0f * panelPadding,
                          panelPart.box.width + 0.001f)
                    << "piece " << piece;
            }
        }
        EXPECT_EQ(next, 30);
        if (layout.partCount == 2) {
            EXPECT_EQ(layout.parts[0].lineCount, 13) << "the readout with the long line's three pieces";
            // Two numberings meet here: the part's firstLine counts wrapped pieces, 13 in this
            // case, while the piece's own line refers back to the unwrapped text, 11.
            const PanelLine& firstCall = layout.lines[static_cast<std::size_t>(layout.parts[1].firstLine)];
            EXPECT_EQ(firstCall.line, text.firstCallLine);
            EXPECT_FALSE(firstCall.continued);
        }
    }
}

}  // namespace
