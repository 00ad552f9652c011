// Where the inspector panel goes in the 800 x 600 drawing space: never over
// the square under the cross nor the cross itself. Whole in a corner away
// from them where it fits; else split in two boxes, the readout and the
// calls, each in a corner of its own; else both again at a smaller text. A
// box that would cut one of the frame's texts grows over all of it.
#pragma once

#include "scene/frame_texts.h"
#include "scene/inspector/inspector_text.h"
#include "scene/inspector/panel_lines.h"
#include "scene/view_layout.h"

#include <vector>

struct PanelBox {
    float x, y, width, height;  // from the lower-left corner
};

// The cross's arms reach this far from its point, plus a margin, so the
// panel moves aside before the cross touches it.
inline constexpr float crossClearance = 14.0f;

// The panel's margin around its text, in drawing units; a line is the
// font's 16-unit cell at the part's scale.
inline constexpr float panelPadding = 5.0f;
inline constexpr float panelLineCell = 16.0f;

// One box of the panel: the drawn lines [firstLine, firstLine + lineCount).
struct PanelPart {
    PanelBox box;
    int firstLine;
    int lineCount;
    float textScale;
    float lineHeight() const { return panelLineCell * textScale; }
};

struct PanelLayout {
    PanelPart parts[2];
    int partCount = 0;
    std::vector<PanelLine> lines;  // the text's lines as drawn, the parts' in order
};

// What the panel leaves uncovered: the square under the cross (when the
// cross is on one) and a box of `crossClearance` around the cross's point.
PanelBox panelKeepClear(const ViewSquare& square, float crossX, float crossY);

// Into `layout`, which keeps its room from one frame to the next.
void layOutInspectorPanel(const InspectorText& text, const PanelBox& keepClear, const FrameTexts& texts,
                          PanelLayout& layout);

bool boxesOverlap(const PanelBox& first, const PanelBox& second);
