/*
 * Turns what OpenGL would draw into glyphs, texts and plain shapes that a test can compare.
 * captureFeedback runs the drawing in feedback mode and hands the recorded values to
 * decodeFeedback, which walks them token by token. A polygon mapped to one cell of a 16 x 16 glyph
 * texture is gathered in a GlyphInProgress until its quad is complete; other polygons become
 * shapes. Both draw their order numbers from one counter, and joinIntoTexts finally strings
 * neighbouring glyphs together.
 */
#include "support/feedback_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Follows from GL_4D_COLOR_TEXTURE in captureFeedback. The two must change together, or the walk
// loses its place in the values.
constexpr int valuesPerVertex = 12;  // x y z w, r g b a, s t r q
constexpr float cellSide = 1.0f / 16.0f;
constexpr float textureTolerance = 1e-4f;
constexpr float positionTolerance = 0.01f;
constexpr float colourTolerance = 1e-3f;
// The next glyph starts 11/16 of a quad's width further on, so quads overlap: one 32 pixels wide
// moves the pen by 22.
constexpr float penAdvancePerWidth = 11.0f / 16.0f;
constexpr float radiansToDegrees = 57.29577951308232f;

struct Vertex {
    WindowPoint position;
    RgbaColour colour;
    float s, t;
};

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

bool samePoint(WindowPoint a, WindowPoint b) {
    return near(a.x, b.x, positionTolerance) && near(a.y, b.y, positionTolerance);
}

bool sameColour(const RgbaColour& a, const RgbaColour& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i], colourTolerance)) {
            return false;
        }
    }
    return true;
}

WindowPoint plus(WindowPoint a, WindowPoint b) { return {a.x + b.x, a.y + b.y}; }
WindowPoint minus(WindowPoint a, WindowPoint b) { return {a.x - b.x, a.y - b.y}; }
WindowPoint times(WindowPoint a, float factor) { return {a.x * factor, a.y * factor}; }

// The texture cell a polygon covers completely, as a glyph index, or nothing
// when it is not one whole cell (an untextured or otherwise mapped polygon).
std::optional<int> glyphCell(const std::vector<Vertex>& vertices, float& left, float& bottom) {
    // Needs at least one vertex; decodeFeedback does not call this for an empty polygon.
    float sMin = vertices[0].s, sMax = sMin, tMin = vertices[0].t, tMax = tMin;
    for (const Vertex& vertex : vertices) {
        sMin = std::fmin(sMin, vertex.s);
        sMax = std::fmax(sMax, vertex.s);
        tMin = std::fmin(tMin, vertex.t);
        tMax = std::fmax(tMax, vertex.t);
    }
    const float column = std::round(sMin / cellSide);
    // Rows count from the top while t grows upwards, so the row comes from the upper edge. A cell
    // with s from 0.125 and t up to 0.9375 is column 2, row 1, glyph 18.
    const float rowFromTop = std::round((1.0f - tMax) / cellSide);
    const bool oneCellWide = near(sMax - sMin, cellSide, textureTolerance);
    const bool oneCellHigh = near(tMax - tMin, cellSide, textureTolerance);
    const bool onTheCellGrid = near(sMin, column * cellSide, textureTolerance) &&
                               near(tMax, 1.0f - rowFromTop * cellSide, textureTolerance);
    if (!oneCellWide || !oneCellHigh || !onTheCellGrid || column < 0 || column > 15 || rowFromTop < 0 ||
        rowFromTop > 15) {
        return std::nullopt;
    }
    left = sMin;
    bottom = tMin;
    return static_cast<int>(rowFromTop) * 16 + static_cast<int>(column);
}

// A glyph quad as it is being put together from the polygons it was cut into.
struct GlyphInProgress {
    int glyph;
    std::optional<Vertex> corners[2][2];  // [right][top]
    int order;

    int knownCorners() const {
        int known = 0;
        for (const auto& side : corners) {
            for (const auto& corner : side) {
                known += corner ? 1 : 0;
            }
        }
        return known;
    }

    // Adds the corners of a polygon; false, changing nothing, when they belong
    // to another quad or the polygon does not map its corners to the cell's.
    bool add(const std::vector<Vertex>& vertices, float left, float bottom) {
        // Works on a copy, because a later vertex may still be refused after earlier ones have
        // been entered.
        GlyphInProgress extended = *this;
        for (const Vertex& vertex : vertices) {
            const bool atLeft = near(vertex.s, left, textureTolerance);
            const bool atBottom = near(vertex.t, bottom, textureTolerance);
            if (!atLeft && !near(vertex.s, left + cellSide, textureTolerance)) {
                return false;
            }
            if (!atBottom && !near(vertex.t, bottom + cellSide, textureTolerance)) {
                return false;
            }
            std::optional<Vertex>& corner = extended.corners[atLeft ? 0 : 1][atBottom ? 0 : 1];
            // A corner already known must lie at the same window position. This keeps two equal
            // letters side by side from merging into one quad.
            if (corner && !samePoint(corner->position, vertex.position)) {
                return false;
            }
            corner = vertex;
        }
        *this = extended;
        return true;
    }

    // Needs the lower-left, lower-right and upper-left corners, so flush checks that all four are
    // known first. The baseline and up vectors are the quad's edges from the lower-left corner,
    // which also gives the colour.
    FeedbackGlyph finish() const {
        const WindowPoint origin = corners[0][0]->position;
        return {glyph,
                origin,
                minus(corners[1][0]->position, origin),
                minus(corners[0][1]->position, origin),
                corners[0][0]->colour,
                order};
    }
};

struct GlyphCode {
    int charSet;
    char byte;
};

// Glyphs 0..95 are codes 32..127 of set 0, or bytes 160..255 of set 1 when
// they continue a set-1 text; glyphs from 96 on are set 1, code = glyph - 96.
GlyphCode codeOf(int glyph, int runSet) {
    // Glyph 33 is byte 65 in set 0 and byte 193 in set 1.
    if (glyph < 96) {
        return {runSet, static_cast<char>(runSet == 0 ? glyph + 32 : glyph + 160)};
    }
    return {1, static_cast<char>(glyph - 96)};
}

// Compares each glyph with the one drawn just before it. It continues the text when colour,
// baseline and character set agree and its origin lies where the pen would be; otherwise it starts
// a new text.
std::vector<PrintedText> joinIntoTexts(const std::vector<FeedbackGlyph>& glyphs) {
    std::vector<PrintedText> texts;
    const FeedbackGlyph* previous = nullptr;
    for (const FeedbackGlyph& glyph : glyphs) {
        const bool continues =
            previous && sameColour(glyph.colour, previous->colour) && samePoint(glyph.baseline, previous->baseline) &&
            samePoint(glyph.origin, plus(previous->origin, times(previous->baseline, penAdvancePerWidth))) &&
            codeOf(glyph.glyph, texts.back().charSet).charSet == texts.back().charSet;
        if (continues) {
            texts.back().text += codeOf(glyph.glyph, texts.back().charSet).byte;
        } else {
            // With no text to continue, a glyph below 96 is read as set 0.
            const GlyphCode code = codeOf(glyph.glyph, 0);
            // The baseline's length is the quad's width at any rotation. Divided by 16 it gives
            // the scale, so 32 pixels mean 2.
            const float width = std::hypot(glyph.baseline.x, glyph.baseline.y);
            texts.push_back({std::string(1, code.byte), code.charSet, glyph.origin,
                             std::atan2(glyph.baseline.y, glyph.baseline.x) * radiansToDegrees, width / 16.0f,
                             glyph.colour, glyph.order});
        }
        previous = &glyph;
    }
    return texts;
}

}  // namespace

FeedbackFrame decodeFeedback(const GLfloat* values, int count) {
    FeedbackFrame frame;
    std::optional<GlyphInProgress> pending;
    int order = 0;
    // Ends the glyph in progress: a complete parallelogram goes into the frame, anything else
    // fails the test and is dropped. It has to run before later output is recorded, so that the
    // glyphs stay in drawing order.
    const auto flush = [&] {
        if (!pending) {
            return;
        }
        if (pending->knownCorners() != 4) {
            ADD_FAILURE() << "glyph " << pending->glyph << " drawn without all four corners of its cell";
        } else if (const FeedbackGlyph glyph = pending->finish();
                   !samePoint(pending->corners[1][1]->position, plus(glyph.origin, plus(glyph.baseline, glyph.up)))) {
            ADD_FAILURE() << "glyph " << glyph.glyph << " drawn as a quad that is not a parallelogram";
        } else {
            frame.glyphs.push_back(glyph);
        }
        pending.reset();
    };
    int index = 0;
    // Moves the shared index past the vertices it reads, and stops early rather than read a vertex
    // that runs beyond the end of the values.
    const auto readVertices = [&](int vertexCount) {
        std::vector<Vertex> vertices;
        for (int v = 0; v < vertexCount && index + valuesPerVertex <= count; ++v, index += valuesPerVertex) {
            const GLfloat* at = values + index;
            // Texture coordinates arrive homogeneous, so s and t are divided by q.
            vertices.push_back({{at[0], at[1]}, {at[4], at[5], at[6], at[7]}, at[8] / at[11], at[9] / at[11]});
        }
        return vertices;
    };
    while (index < count) {
        const int token = static_cast<int>(values[index++]);
        switch (token) {
        case GL_POLYGON_TOKEN: {
            const std::vector<Vertex> vertices = readVertices(static_cast<int>(values[index++]));
            float left = 0, bottom = 0;
            const std::optional<int> glyph = vertices.empty() ? std::nullopt : glyphCell(vertices, left, bottom);
            // A quad may reach feedback cut into triangles: the pieces of one
            // glyph follow each other and agree on their shared corners.
            if (glyph && pending && pending->glyph == *glyph && pending->knownCorners() < 4 &&
                pending->add(vertices, left, bottom)) {
                // The glyph stays pending, as another piece may follow. Once four corners are
                // known it takes no more, so the same letter drawn again on the same spot counts
                // as a second glyph.
                break;
            }
            flush();
            // The 0 is a mere filler for a polygon that is no glyph; such a polygon goes on to
            // become a shape.
            GlyphInProgress started{glyph.value_or(0), {}, order};
            if (glyph && started.add(vertices, left, bottom)) {
                pending = started;
                // Counted when a glyph starts and not for its further pieces, so a quad cut into
                // two triangles uses up one number.
                ++order;
            } else {
                FeedbackShape shape{{}, vertices.empty() ? RgbaColour{} : vertices[0].colour, order++};
                for (const Vertex& vertex : vertices) {
                    shape.corners.push_back(vertex.position);
                }
                frame.shapes.push_back(shape);
            }
            break;
        }
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            flush();
            // Lines are not recorded, but their vertices must be read to reach the next token.
            readVertices(2);
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            flush();
            readVertices(1);
            break;
        case GL_PASS_THROUGH_TOKEN:
            // Skips the token's single value without a flush, so a marker between two pieces does
            // not split a glyph.
            ++index;
            break;
        default:
            ADD_FAILURE() << "unknown feedback token " << token << " at " << index - 1;
            // The length of an unknown record cannot be told, so decoding stops here and keeps
            // what it has so far.
            index = count;
        }
    }
    // The last glyph has no later token to flush it.
    flush();
    frame.texts = joinIntoTexts(frame.glyphs);
    return frame;
}

FeedbackFrame captureFeedback(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    // OpenGL requires the buffer to be set before feedback mode is entered, and writes into it
    // until the mode is left.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number when they
    // did not fit.
    const GLint count = glRenderMode(GL_RENDER);
    if (count < 0) {
        ADD_FAILURE() << "feedback buffer overflowed";
        return {};
    }
    return decodeFeedback(buffer.data(), count);
}
