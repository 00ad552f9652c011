// The inspector panel's lines: the square, the units' equations, the values,
// the frame's pixel and the calls that set the square up, each whole however
// long. The lines keep their room from one writing to the next, so a frame
// with the inspector shown allocates nothing once the panel has been shown.
#pragma once

#include "scene/inspector/inspector_readout.h"
#include "scene/language.h"

#include <cstddef>
#include <string>
#include <vector>

struct InspectorText {
    enum class Tone { heading, plain, agrees, differs, code };
    struct Line {
        std::string text;
        Tone tone = Tone::plain;
    };
    // Lines [0, lineCount) are the text; those after it keep their room.
    std::vector<Line> lines;
    int lineCount = 0;
    int firstCallLine = 0;  // the calls are lines [firstCallLine, firstCallLine + callLineCount)
    int callLineCount = 0;
};

void writeInspectorText(const InspectorReadout& readout, Language language, InspectorText& text);

// The calls one a line, each ending in a line break, into `buffer`; false
// (and an empty buffer) when there are none or they do not fit.
bool writeCallsText(const InspectorText& text, char* buffer, std::size_t size);
