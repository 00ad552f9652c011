// The inspector panel's lines: the square, the units' equations, the values,
// the frame's pixel and the calls that set the square up. Written into fixed
// buffers, so a frame with the inspector shown allocates nothing.
#pragma once

#include "scene/inspector/inspector_readout.h"
#include "scene/language.h"

#include <cstddef>

struct InspectorText {
    enum class Tone { heading, plain, agrees, differs, code };
    struct Line {
        char text[72];
        Tone tone;
    };
    // The longest readout with its calls (and the line on alpha), and a
    // heading and the fragment shader's lines, each of which may take two.
    static constexpr int maxLines = 29 + 1 + 2 * InspectorReadout::shaderLineCapacity;
    Line lines[maxLines];
    int lineCount = 0;
    int firstCallLine = 0;  // the calls are lines [firstCallLine, firstCallLine + callLineCount)
    int callLineCount = 0;
    int longestLine = 0;    // in characters
};

void writeInspectorText(const InspectorReadout& readout, Language language, InspectorText& text);

// The calls one a line, each ending in a line break, into `buffer`; false
// (and an empty buffer) when there are none or they do not fit.
bool writeCallsText(const InspectorText& text, char* buffer, std::size_t size);
