#include "scene/inspector_placement.h"

#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <algorithm>

namespace {

float overlapArea(const PanelBox& first, const PanelBox& second) {
    const float width = std::min(first.x + first.width, second.x + second.width) - std::max(first.x, second.x);
    const float height = std::min(first.y + first.height, second.y + second.height) - std::max(first.y, second.y);
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

}  // namespace

bool boxesOverlap(const PanelBox& first, const PanelBox& second) { return overlapArea(first, second) > 0.0f; }

PanelBox placeInspectorPanel(const InspectorText& text, const ViewSquare& square, float crossX, float crossY) {
    const float width = static_cast<float>(text.longestLine) * glyphAdvance * panelTextScale + 2.0f * panelPadding;
    const float height = static_cast<float>(text.lineCount) * panelLineHeight + 2.0f * panelPadding;
    const float right = static_cast<float>(drawingWidth) - width;
    const float top = static_cast<float>(drawingHeight) - height;
    // The far side of the cross first, then the other corners.
    const bool crossOnLeft = crossX < static_cast<float>(drawingWidth) / 2.0f;
    const bool crossLow = crossY < static_cast<float>(drawingHeight) / 2.0f;
    const float farX = crossOnLeft ? right : 0.0f;
    const float nearX = crossOnLeft ? 0.0f : right;
    const float farY = crossLow ? top : 0.0f;
    const float nearY = crossLow ? 0.0f : top;
    const PanelBox corners[4] = {{farX, farY, width, height},
                                 {nearX, farY, width, height},
                                 {farX, nearY, width, height},
                                 {nearX, nearY, width, height}};

    const PanelBox cross = {crossX - crossClearance, crossY - crossClearance, 2.0f * crossClearance,
                            2.0f * crossClearance};
    const bool onSquare = square.kind != ViewSquare::Kind::none;
    const PanelBox squareBox = {static_cast<float>(square.place.x), static_cast<float>(square.place.y),
                                static_cast<float>(square.place.side), static_cast<float>(square.place.side)};
    const PanelBox* best = &corners[0];
    float bestCovered = -1.0f;
    for (const PanelBox& corner : corners) {
        const float covered = overlapArea(corner, cross) + (onSquare ? overlapArea(corner, squareBox) : 0.0f);
        if (covered == 0.0f) {
            return corner;
        }
        if (bestCovered < 0.0f || covered < bestCovered) {
            best = &corner;
            bestCovered = covered;
        }
    }
    return *best;
}
