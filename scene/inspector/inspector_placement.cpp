#include "scene/inspector/inspector_placement.h"

#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <algorithm>

namespace {

// The text sizes tried, largest first; the smallest always finds room, as
// no square with its clearance is taller than the frame less a panel.
constexpr float textScales[] = {0.7f, 0.6f, 0.5f};

PanelPart sizedPart(const std::vector<PanelLine>& lines, int firstLine, int lineCount, float scale) {
    int widest = 0;
    for (int line = firstLine; line < firstLine + lineCount; ++line) {
        widest = std::max(widest, lines[static_cast<std::size_t>(line)].columns());
    }
    PanelPart part{};
    part.firstLine = firstLine;
    part.lineCount = lineCount;
    part.textScale = scale;
    part.box.width = static_cast<float>(widest) * glyphAdvance * scale + 2.0f * panelPadding;
    part.box.height = static_cast<float>(lineCount) * part.lineHeight() + 2.0f * panelPadding;
    return part;
}

// The four corners of the frame for a box of this size, the one farthest
// from the cross first.
void cornersFor(PanelBox size, float crossX, float crossY, PanelBox (&corners)[4]) {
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
    return box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= static_cast<float>(drawingWidth) &&
           box.y + box.height <= static_cast<float>(drawingHeight) && !boxesOverlap(box, keepClear);
}

bool contains(const PanelBox& outer, const PanelBox& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The box grown over every text it would cut, kept inside the frame (a
// turned label may reach beyond it); a text it leaves whole stays whole.
PanelBox grownOverTexts(PanelBox box, const FrameTexts& texts) {
    const auto frameRight = static_cast<float>(drawingWidth);
    const auto frameTop = static_cast<float>(drawingHeight);
    // Each pass takes in at least one more text, so as many passes as texts.
    for (int pass = 0; pass <= texts.count; ++pass) {
        bool grew = false;
        for (int index = 0; index < texts.count; ++index) {
            const TextBox& found = texts.boxes[index];
            const float left = std::max(found.x, 0.0f);
            const float bottom = std::max(found.y, 0.0f);
            const PanelBox text = {left, bottom, std::min(found.x + found.width, frameRight) - left,
                                   std::min(found.y + found.height, frameTop) - bottom};
            if (!boxesOverlap(box, text) || contains(box, text)) {
                continue;
            }
            const float right = std::max(box.x + box.width, text.x + text.width);
            const float top = std::max(box.y + box.height, text.y + text.height);
            box.x = std::min(box.x, text.x);
            box.y = std::min(box.y, text.y);
            box.width = right - box.x;
            box.height = top - box.y;
            grew = true;
        }
        if (!grew) {
            break;
        }
    }
    return box;
}

// The corners in order of preference; grown over the texts they cut when
// `wholeTexts`, else as they are.
void candidatesFor(PanelBox size, float centreX, float centreY, bool wholeTexts, const FrameTexts& texts,
                   PanelBox (&candidates)[4]) {
    cornersFor(size, centreX, centreY, candidates);
    if (wholeTexts) {
        for (PanelBox& candidate : candidates) {
            candidate = grownOverTexts(candidate, texts);
        }
    }
}

// The panel at one text scale: whole in a corner, else split in two.
bool layOutAt(const InspectorText& text, const PanelBox& keepClear, const FrameTexts& texts, float scale,
              bool wholeTexts, PanelLayout& layout) {
    const float centreX = keepClear.x + keepClear.width / 2.0f;
    const float centreY = keepClear.y + keepClear.height / 2.0f;
    const std::vector<PanelLine>& lines = layout.lines;
    const int lineCount = static_cast<int>(lines.size());
    PanelPart whole = sizedPart(lines, 0, lineCount, scale);
    PanelBox candidates[4];
    candidatesFor(whole.box, centreX, centreY, wholeTexts, texts, candidates);
    for (const PanelBox& candidate : candidates) {
        if (fitsClear(candidate, keepClear)) {
            whole.box = candidate;
            layout.parts[0] = whole;
            layout.partCount = 1;
            return true;
        }
    }
    // The readout above the calls; without calls there is nothing to split.
    if (text.callLineCount == 0) {
        return false;
    }
    const int splitAt = static_cast<int>(
        std::find_if(lines.begin(), lines.end(), [&](const PanelLine& line) { return line.line == text.firstCallLine; }) -
        lines.begin());
    PanelPart readout = sizedPart(lines, 0, splitAt, scale);
    PanelPart calls = sizedPart(lines, splitAt, lineCount - splitAt, scale);
    PanelBox readoutCandidates[4];
    PanelBox callCandidates[4];
    candidatesFor(readout.box, centreX, centreY, wholeTexts, texts, readoutCandidates);
    candidatesFor(calls.box, centreX, centreY, wholeTexts, texts, callCandidates);
    for (const PanelBox& readoutCandidate : readoutCandidates) {
        for (const PanelBox& callCandidate : callCandidates) {
            if (fitsClear(readoutCandidate, keepClear) && fitsClear(callCandidate, keepClear) &&
                !boxesOverlap(readoutCandidate, callCandidate)) {
                readout.box = readoutCandidate;
                calls.box = callCandidate;
                layout.parts[0] = readout;
                layout.parts[1] = calls;
                layout.partCount = 2;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool boxesOverlap(const PanelBox& first, const PanelBox& second) {
    return std::min(first.x + first.width, second.x + second.width) > std::max(first.x, second.x) &&
           std::min(first.y + first.height, second.y + second.height) > std::max(first.y, second.y);
}

PanelBox panelKeepClear(const ViewSquare& square, float crossX, float crossY) {
    PanelBox box = {crossX - crossClearance, crossY - crossClearance, 2.0f * crossClearance, 2.0f * crossClearance};
    if (square.kind != ViewSquare::Kind::none) {
        const auto left = static_cast<float>(square.place.x);
        const auto bottom = static_cast<float>(square.place.y);
        const auto side = static_cast<float>(square.place.side);
        const float right = std::max(box.x + box.width, left + side);
        const float top = std::max(box.y + box.height, bottom + side);
        box.x = std::min(box.x, left);
        box.y = std::min(box.y, bottom);
        box.width = right - box.x;
        box.height = top - box.y;
    }
    return box;
}

void layOutInspectorPanel(const InspectorText& text, const PanelBox& keepClear, const FrameTexts& texts,
                          PanelLayout& layout) {
    wrapPanelLines(text, layout.lines);
    // Cutting a label in half is the last thing to give up, before covering
    // what the panel explains.
    for (const bool wholeTexts : {true, false}) {
        for (const float scale : textScales) {
            if (layOutAt(text, keepClear, texts, scale, wholeTexts, layout)) {
                return;
            }
        }
    }
    // No square is that large; should one be, the smallest panel still shows.
    PanelPart smallest =
        sizedPart(layout.lines, 0, static_cast<int>(layout.lines.size()), textScales[std::size(textScales) - 1]);
    PanelBox corners[4];
    cornersFor(smallest.box, keepClear.x + keepClear.width / 2.0f, keepClear.y + keepClear.height / 2.0f, corners);
    smallest.box = corners[0];
    layout.parts[0] = smallest;
    layout.partCount = 1;
}
