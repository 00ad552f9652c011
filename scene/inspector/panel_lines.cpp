#include "scene/inspector/panel_lines.h"

#include <string>

namespace {

// Where the piece of `line` from `start` ends when at most `room` characters
// fit: after the last ", " in the room's second half, else after its last
// space, else at the room's end.
std::size_t breakAfter(const std::string& line, std::size_t start, std::size_t room) {
    const std::size_t end = start + room;
    std::size_t space = 0;
    for (std::size_t at = end; at > start; --at) {
        if (line[at - 1] != ' ') {
            continue;
        }
        if (at - 1 > start && line[at - 2] == ',' && at - start > room / 2) {
            return at;
        }
        if (space == 0) {
            space = at;
        }
    }
    return space != 0 ? space : end;
}

}  // namespace

void wrapPanelLines(const InspectorText& text, std::vector<PanelLine>& pieces) {
    pieces.clear();
    for (int index = 0; index < text.lineCount; ++index) {
        const std::string& line = text.lines[static_cast<std::size_t>(index)].text;
        std::size_t start = 0;
        bool continued = false;
        for (;;) {
            const auto room = static_cast<std::size_t>(panelColumns - (continued ? panelContinuationIndent : 0));
            const std::size_t end = line.size() - start <= room ? line.size() : breakAfter(line, start, room);
            pieces.push_back({index, static_cast<int>(start), static_cast<int>(end - start), continued});
            if (end == line.size()) {
                break;
            }
            start = end;
            continued = true;
        }
    }
}

std::string_view panelLineText(const InspectorText& text, const PanelLine& piece) {
    return std::string_view(text.lines[static_cast<std::size_t>(piece.line)].text)
        .substr(static_cast<std::size_t>(piece.start), static_cast<std::size_t>(piece.length));
}
