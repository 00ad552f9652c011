// The inspector panel's drawn lines: a line wider than the panel goes on,
// indented, in the next, breaking where a reader expects, and its pieces
// are the whole line again.
#include "scene/inspector/panel_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the panel's text by hand from plain strings, all in one tone, because only the characters
// matter to the wrapping tests.
InspectorText textOf(const std::vector<std::string>& lines) {
    InspectorText text;
    for (const std::string& line : lines) {
        text.lines.push_back({line, InspectorText::Tone::plain});
    }
    // The count is a field of its own that push_back does not touch, so it has to be set to match
    // the lines.
    text.lineCount = static_cast<int>(lines.size());
    return text;
}

// The pieces as drawn, the indent written out.
std::vector<std::string> drawn(const InspectorText& text) {
    // A piece names its line by number and holds no characters, so panelLineText needs the same
    // text that was wrapped.
    std::vector<PanelLine> pieces;
    wrapPanelLines(text, pieces);
    std::vector<std::string> shown;
    for (const PanelLine& piece : pieces) {
        shown.push_back(std::string(piece.continued ? panelContinuationIndent : 0, ' ') +
                        std::string(panelLineText(text, piece)));
    }
    return shown;
}

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int time = 0; time < times; ++time) {
        out += part;
    }
    return out;
}

// The rows fix the width at 71 columns: a line of 72 is broken, while "a, " and seventeen times
// "bcd " make a first piece of 3 + 68 = 71. Forty times "word " gives 14 words, 70 columns, then
// 13 and 13, since the indent uses up room.
TEST(PanelLines, BreakWhereAReaderExpectsAndKeepEveryCharacter) {
    const std::string columns(panelColumns, 'x');
    const std::string indent(panelContinuationIndent, ' ');
    // The last space that fits comes at column 70, right before this tail, but the break is
    // expected at column 55, after the comma that ends the first equation.
    const std::string tail = "0.5, Ct1 - 0.5)";
    const struct {
        const char* name;
        std::string line;
        std::vector<std::string> shown;
    } rows[] = {
        {"an empty line stays", "", {""}},
        {"a line of the panel's width stays whole", columns, {columns}},
        {"one more character breaks after the last space", columns.substr(0, 60) + " abcdefghijk",
         {columns.substr(0, 60) + " ", indent + "abcdefghijk"}},
        {"a word wider than the panel breaks where the room ends", columns + "yz",
         {columns, indent + "yz"}},
        {"after the comma between the equations, not the last space",
         "unit 1 GL_COMBINE: C = (4*dot(C0 - 0.5, Ct1 - 0.5))*2, A = 4*dot(C0 - " + tail,
         {"unit 1 GL_COMBINE: C = (4*dot(C0 - 0.5, Ct1 - 0.5))*2, ", indent + "A = 4*dot(C0 - " + tail}},
        {"a comma early in the room gives way to the last space", "a, " + repeated("bcd ", 18),
         {"a, " + repeated("bcd ", 17), indent + "bcd "}},
        {"a long line goes on over several, each within the room", repeated("word ", 40),
         {repeated("word ", 14), indent + repeated("word ", 13), indent + repeated("word ", 13)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drawn(textOf({row.line})), row.shown);
    }
}

// Every piece within the panel's columns, the pieces of each line that line
// again, in order, over lines of every length up to a few panels' worth.
TEST(PanelLines, PiecesFitAndJoinToTheirLine) {
    std::vector<std::string> lines;
    const std::string words = "vec4 C = clamp(vec4(dot((C0*2.0 + -1.0).rgb, (Ct1*2.0 + -1.0).rgb)), 0.0, 1.0);";
    // Steps of 7 cut the text at ever different places, inside words and numbers too. Length 0
    // gives an empty line.
    for (std::size_t length = 0; length <= 3 * words.size(); length += 7) {
        lines.push_back(repeated(words, 3).substr(0, length));
    }
    // Without a space or comma to break at, this line can only be cut where the room ends.
    lines.push_back(std::string(200, 'x'));
    const InspectorText text = textOf(lines);
    std::vector<PanelLine> pieces;
    wrapPanelLines(text, pieces);
    std::vector<std::string> joined(lines.size());
    // No line has the number -1, so the very first piece must not be marked as continued.
    int previousLine = -1;
    for (const PanelLine& piece : pieces) {
        EXPECT_LE(piece.columns(), panelColumns) << panelLineText(text, piece);
        EXPECT_GT(piece.length, piece.continued ? 0 : -1) << "a continued piece holds something";
        EXPECT_EQ(piece.continued, piece.line == previousLine) << "line " << piece.line;
        previousLine = piece.line;
        // The indent is not part of the piece's text, so plain joining has to give the line back.
        joined[static_cast<std::size_t>(piece.line)] += panelLineText(text, piece);
    }
    EXPECT_EQ(joined, lines);
}

}  // namespace
