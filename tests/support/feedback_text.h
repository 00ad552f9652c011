// Reads what a piece of drawing put on the screen from OpenGL feedback mode:
// the glyphs of the bitmap font (recognised by their texture cell) and the
// other polygons, in drawing order, and the glyphs joined into printed texts.
#pragma once

#include "platform/opengl.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

using RgbaColour = std::array<float, 4>;

struct WindowPoint {
    float x, y;
};

// One glyph quad: the glyph index of its texture cell, the window position of
// the corner that shows the cell's bottom left, and the two sides from there.
struct FeedbackGlyph {
    int glyph;
    WindowPoint origin;
    WindowPoint baseline;  // to the bottom right corner
    WindowPoint up;        // to the top left corner
    RgbaColour colour;
    int order;  // position among all polygons drawn
};

// A polygon that is not a glyph, with its corners in window coordinates.
struct FeedbackShape {
    std::vector<WindowPoint> corners;
    RgbaColour colour;
    int order;
};

// Glyphs of one set drawn one after another, each a pen advance on from the
// previous one, in one colour.
struct PrintedText {
    std::string text;  // the bytes that were printed
    int charSet;
    WindowPoint origin;  // of the first glyph
    float angle;   // degrees, counter-clockwise
    float scaleX;  // glyph width / 16
    RgbaColour colour;
    int order;  // of the first glyph
};

struct FeedbackFrame {
    std::vector<FeedbackGlyph> glyphs;
    std::vector<FeedbackShape> shapes;
    std::vector<PrintedText> texts;
};

// Runs `draw` in feedback mode (window coordinates, colour and the texture
// coordinates of unit 0) with the current context and decodes what it drew.
// Fails the current test when the buffer overflows.
FeedbackFrame captureFeedback(const std::function<void()>& draw);

// Decodes `count` values of a GL_4D_COLOR_TEXTURE feedback buffer.
FeedbackFrame decodeFeedback(const GLfloat* values, int count);
