// The inspector panel's lines as it draws them: a line of the text wider
// than the panel goes on in the next, indented, never cut. Each drawn line
// is a piece of a text line; the pieces of a line, their indents dropped,
// are that line again.
#pragma once

#include "scene/inspector/inspector_text.h"

#include <string_view>
#include <vector>

// The panel's width in characters, at every text scale, and the indent of a
// line that goes on from the one above.
inline constexpr int panelColumns = 71;
inline constexpr int panelContinuationIndent = 4;

struct PanelLine {
    int line;    // of the text
    int start;   // its first character there
    int length;
    bool continued;  // goes on from the piece above, after the indent
    int columns() const { return (continued ? panelContinuationIndent : 0) + length; }
};

// The text's lines as pieces of at most panelColumns columns each, into
// `pieces` (which keeps its room); a line breaks after its last ", " or
// space that fits, or in the middle of a word with no space to break at.
void wrapPanelLines(const InspectorText& text, std::vector<PanelLine>& pieces);

// The characters a piece draws, without its indent.
std::string_view panelLineText(const InspectorText& text, const PanelLine& piece);
