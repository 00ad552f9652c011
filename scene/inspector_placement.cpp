/*
 * Measures the panel's text and finds corners of the frame where it covers neither the cross nor
 * the square under it. panelKeepClear joins those two into one box, which layOutInspectorPanel
 * then avoids. At each text size it tries the whole panel in one corner, then the readout and the
 * calls in two, and only then goes to a smaller size. A split panel in larger text therefore wins
 * over a whole one in smaller text.
 */
#include "scene/inspector_placement.h"

#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <algorithm>
#include <cstring>

namespace {

// The text sizes tried, largest first; the smallest always finds room, as
// no square with its clearance is taller than the frame less a panel.
constexpr float textScales[] = {0.7f, 0.6f, 0.5f};

// Measures only the lines of its own range, as text.longestLine may belong to the other part. The
// box gets a size but stays at the origin until a corner is chosen.
PanelPart sizedPart(const InspectorText& text, int firstLine, int lineCount, float scale) {
    std::size_t longest = 0;
    for (int line = firstLine; line < firstLine + lineCount; ++line) {
        longest = std::max(longest, std::strlen(text.lines[line].text));
    }
    PanelPart part{};
    part.firstLine = firstLine;
    part.lineCount = lineCount;
    part.textScale = scale;
    part.box.width = static_cast<float>(longest) * glyphAdvance * scale + 2.0f * panelPadding;
    part.box.height = static_cast<float>(lineCount) * part.lineHeight() + 2.0f * panelPadding;
    return part;
}

// The four corners of the frame for a box of this size, the one farthest
// from the cross first.
void cornersFor(PanelBox size, float crossX, float crossY, PanelBox (&corners)[4]) {
    // For a 300 x 200 box in the 800 x 600 space with the cross at (200, 150), right is 500 and
    // top is 400. The cross is left and low, so the corners come out as (500, 400), (0, 400),
    // (500, 0) and (0, 0).
    const float right = static_cast<float>(drawingWidth) - size.width;
    const float top = static_cast<float>(drawingHeight) - size.height;
    const bool crossOnLeft = crossX < static_cast<float>(drawingWidth) / 2.0f;
    const bool crossLow = crossY < static_cast<float>(drawingHeight) / 2.0f;
    const float farX = crossOnLeft ? right : 0.0f;
    const float nearX = crossOnLeft ? 0.0f : right;
    const float farY = crossLow ? top : 0.0f;
    const float nearY = crossLow ? 0.0f : top;
    const float xs[4] = {farX, nearX, farX, nearX};
    const float ys[4] = {farY, farY, nearY, nearY};
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner] = {xs[corner], ys[corner], size.width, size.height};
    }
}

bool fitsClear(const PanelBox& box, const PanelBox& keepClear) {
    // Both edges need testing: a box wider than the frame gets a negative x in the right-hand
    // corners, but in the left-hand ones it starts at 0 and runs past the far side.
    return box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= static_cast<float>(drawingWidth) &&
           box.y + box.height <= static_cast<float>(drawingHeight) && !boxesOverlap(box, keepClear);
}

}  // namespace

bool boxesOverlap(const PanelBox& first, const PanelBox& second) {
    // The comparisons are strict, so boxes that only touch do not overlap: spans 0 to 100 and 100
    // to 200 give 100 > 100, which is false.
    return std::min(first.x + first.width, second.x + second.width) > std::max(first.x, second.x) &&
           std::min(first.y + first.height, second.y + second.height) > std::max(first.y, second.y);
}

PanelBox panelKeepClear(const ViewSquare& square, float crossX, float crossY) {
    PanelBox box = {crossX - crossClearance, crossY - crossClearance, 2.0f * crossClearance, 2.0f * crossClearance};
    if (square.kind != ViewSquare::Kind::none) {
        const auto left = static_cast<float>(square.place.x);
        const auto bottom = static_cast<float>(square.place.y);
        const auto side = static_cast<float>(square.place.side);
        // The far edges are worked out before box.x and box.y move, since they depend on the old
        // position. A cross box from 86 to 114 and a square from 90 to 290 give 86 to 290, a width
        // of 204.
        const float right = std::max(box.x + box.width, left + side);
        const float top = std::max(box.y + box.height, bottom + side);
        box.x = std::min(box.x, left);
        box.y = std::min(box.y, bottom);
        box.width = right - box.x;
        box.height = top - box.y;
    }
    return box;
}

PanelLayout layOutInspectorPanel(const InspectorText& text, const PanelBox& keepClear) {
    // The middle of the area stands for the cross when corners are ranked; a square joined into
    // the area can shift it from the cross's own point.
    const float crossX = keepClear.x + keepClear.width / 2.0f;
    const float crossY = keepClear.y + keepClear.height / 2.0f;
    // The readout above the calls, or all of it when there are no calls.
    const int splitAt = text.callLineCount > 0 ? text.firstCallLine : 0;
    PanelLayout layout;
    for (const float scale : textScales) {
        PanelPart whole = sizedPart(text, 0, text.lineCount, scale);
        PanelBox corners[4];
        cornersFor(whole.box, crossX, crossY, corners);
        for (const PanelBox& corner : corners) {
            if (fitsClear(corner, keepClear)) {
                whole.box = corner;
                layout.parts[0] = whole;
                layout.partCount = 1;
                return layout;
            }
        }
        if (splitAt == 0) {
            continue;
        }
        PanelPart readout = sizedPart(text, 0, splitAt, scale);
        // The second part runs to the end of the text, so whatever follows the calls stays with
        // them.
        PanelPart calls = sizedPart(text, splitAt, text.lineCount - splitAt, scale);
        PanelBox readoutCorners[4];
        PanelBox callCorners[4];
        cornersFor(readout.box, crossX, crossY, readoutCorners);
        cornersFor(calls.box, crossX, crossY, callCorners);
        // The readout's corner is the outer loop, so its distance from the cross counts before
        // that of the calls.
        for (const PanelBox& readoutCorner : readoutCorners) {
            for (const PanelBox& callCorner : callCorners) {
                if (fitsClear(readoutCorner, keepClear) && fitsClear(callCorner, keepClear) &&
                    !boxesOverlap(readoutCorner, callCorner)) {
                    readout.box = readoutCorner;
                    calls.box = callCorner;
                    layout.parts[0] = readout;
                    layout.parts[1] = calls;
                    layout.partCount = 2;
                    return layout;
                }
            }
        }
    }
    // No square is that large; should one be, the smallest panel still shows.
    PanelPart smallest = sizedPart(text, 0, text.lineCount, textScales[std::size(textScales) - 1]);
    PanelBox corners[4];
    cornersFor(smallest.box, crossX, crossY, corners);
    // This corner is taken without asking fitsClear, so a panel is returned in every case.
    smallest.box = corners[0];
    layout.parts[0] = smallest;
    layout.partCount = 1;
    return layout;
}
