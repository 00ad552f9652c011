/*
 * Draws text from a font texture holding 16 by 16 glyph cells, along with flat rectangles behind
 * it, by one of two routes. The fixed route compiles one display list per glyph and lets the
 * modelview matrix carry the pen; the program route works out clip-space vertices on the CPU,
 * gathers them in a shared buffer and hands them to a Drawing2D. Printing calls and rectangles
 * belong between beginText and endText, which set up and undo the blending, texture binding and
 * matrices they rely on. Text can also be laid out into a caller's batch without touching OpenGL
 * and drawn later.
 */
#include "text/bitmap_font.h"

#include "images/bmp_texture.h"
#include "text/drawing_space.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr int glyphCount = 256;
constexpr float cellSide = 0.0625f;  // one of 16 cells, in texture coordinates
constexpr int firstPrintableCode = 32;
constexpr int glyphsPerSet = 128;

// The glyph `code` draws in `charSet`, or -1 where it draws nothing: as
// callGlyphs, signed bytes below the printable codes draw nothing; nor does a
// space, whose cell is black (the glyphs add their colour).
int drawnGlyph(char code, std::int32_t charSet) {
    // Any set above 1 counts as set 1, as in listedGlyph and callGlyphs. For example 'A' (65) is
    // glyph 65 - 32 = 33 in set 0 and 33 + 128 = 161 in set 1.
    const int set = charSet > 1 ? 1 : charSet;
    const int glyph = static_cast<signed char>(code) - firstPrintableCode + glyphsPerSet * set;
    if (static_cast<signed char>(code) <= firstPrintableCode || glyph >= glyphCount) {
        return -1;
    }
    return glyph;
}

double radiansOf(float degrees) { return static_cast<double>(degrees) * 3.14159265358979323846 / 180.0; }

// The texture coordinates of a glyph's cell: lower left, lower right, upper
// right, upper left, as the corners of its square.
struct GlyphCell {
    float corner[4][2];
};
// Glyph 161, for example, lies in column 161 % 16 = 1 and row 161 / 16 = 10, so its cell runs from
// 0.0625 to 0.125 across and from 0.3125 up to 0.375.
GlyphCell glyphCell(int glyph) {
    // Cell rows are counted from the top of the picture, which reaches
    // OpenGL bottom row first.
    const float left = static_cast<float>(glyph % 16) * cellSide;
    const float right = left + cellSide;
    const float top = 1.0f - static_cast<float>(glyph / 16) * cellSide;
    const float bottom = top - cellSide;
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

// A list's quad reaches the rasteriser as these two triangles; split the
// other way, a few pixels' texture coordinates round differently. A quad of
// a vertex array is split the other way.
constexpr int triangleCorners[6] = {0, 1, 3, 1, 2, 3};
// These two triangles share the diagonal from lower left to upper right, where triangleCorners'
// share the one from lower right to upper left.
constexpr int arrayTriangleCorners[6] = {0, 1, 2, 0, 2, 3};

// The pen of printTransformed's lists as the driver keeps it, in float: the
// modelview matrix translated, turned about z and scaled, each glyph's list
// moving it on by glyphAdvance; and a glyph's corners through that matrix
// and the drawing space's projection, worked in the driver's order.
class ProjectedPen {
public:
    // Builds the two columns of the translate, rotate, scale matrix: alongX is where one unit of a
    // glyph's width leads in the drawing space, alongY one unit of its height. At 90 degrees with
    // scaleX 2 and scaleY 1 they are about (0, 2) and (-1, 0). The sine and cosine are taken in
    // double and narrowed once, before the scaling.
    ProjectedPen(float x, float y, float angle, float scaleX, float scaleY) : pen{x, y} {
        const double radians = radiansOf(angle);
        const float sine = static_cast<float>(std::sin(radians));
        const float cosine = static_cast<float>(std::cos(radians));
        alongX[0] = cosine * scaleX;
        alongX[1] = sine * scaleX;
        alongY[0] = -sine * scaleY;
        alongY[1] = cosine * scaleY;
    }

    // The glyph's square at the pen in clip space, corners as GlyphCell's.
    void corners(float (&positions)[4][2]) const {
        // The driver multiplies the projection into the modelview matrix
        // before it transforms a vertex; the projection's translation is -1
        // on both axes.
        const float projectionScale[2] = {2.0f / static_cast<float>(drawingWidth),
                                          2.0f / static_cast<float>(drawingHeight)};
        const float side = static_cast<float>(glyphSide);
        const float square[4][2] = {{0.0f, 0.0f}, {side, 0.0f}, {side, side}, {0.0f, side}};
        // The products are formed per axis first and the corners afterwards. Multiplying out or
        // regrouping these sums is equal on paper but can round differently in float, and so shift
        // texels against the display lists' output.
        for (int axis = 0; axis < 2; ++axis) {
            const float perX = projectionScale[axis] * alongX[axis];
            const float perY = projectionScale[axis] * alongY[axis];
            // The drawing space's 0 lands on -1 and its full width or height on 1: a pen halfway
            // across gives 1 - 1 = 0.
            const float origin = projectionScale[axis] * pen[axis] - 1.0f;
            for (int corner = 0; corner < 4; ++corner) {
                positions[corner][axis] = square[corner][0] * perX + square[corner][1] * perY + origin;
            }
        }
    }

    // Steps along the turned and scaled baseline, so a narrower scaleX also closes up the spacing,
    // as glTranslatef inside a glyph's list does under the scaled matrix.
    void advance() {
        pen[0] = alongX[0] * glyphAdvance + pen[0];
        pen[1] = alongX[1] * glyphAdvance + pen[1];
    }

private:
    // Index 0 is the horizontal part and index 1 the vertical part of each vector, in
    // drawing-space units, as for the pen.
    float alongX[2], alongY[2];
    float pen[2];
};

}  // namespace

// Bytes are signed, and those that fall outside the lists draw nothing and
// leave the pen where it is.
int listedGlyph(char code, std::int32_t charSet) {
    // In set 1 a high byte can still reach a list: byte 0xC0 is -64 as a signed char, and -64 - 32
    // + 128 = 32, a glyph of set 0. A space is glyph 0 of set 0, so it is listed and moves the
    // pen.
    const int set = charSet > 1 ? 1 : charSet;
    const int glyph = static_cast<signed char>(code) - firstPrintableCode + glyphsPerSet * set;
    return glyph >= 0 && glyph < glyphCount ? glyph : -1;
}

// Gives the caller a ready font or nullptr: when memory, the texture or, in an ES context, the
// program is lacking. A half-built font is destroyed on the way out, and the destructor releases
// whatever it did get.
std::unique_ptr<BitmapFont> BitmapFont::load(const char* path, bool esContext) {
    std::unique_ptr<BitmapFont> font(new (std::nothrow) BitmapFont(path, esContext));
    if (!font || font->fontTexture == 0 || (esContext && !font->programChosen)) {
        return nullptr;
    }
    return font;
}

// A constructor has no result to return, so it stops early on failure and load judges the outcome
// from fontTexture and programChosen. It needs a current OpenGL context, as do the destructor and
// the drawing methods.
BitmapFont::BitmapFont(const char* path, bool esContext) : programOnly(esContext) {
    if (!createFontTexture(path, fontTexture)) {
        return;
    }
    // OpenGL ES has no display lists or matrix stacks, so the program is chosen here for good and
    // firstList is not generated; useProgram leaves that choice alone.
    if (programOnly) {
        flatDrawing = Drawing2D::create(Drawing2D::Language::essl100);
        programChosen = flatDrawing != nullptr;
        return;
    }
    firstList = glGenLists(glyphCount);
    // Bound outside the lists, so no list records the binding; beginText has to bind the font
    // before the lists are called.
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const GlyphCell cell = glyphCell(glyph);
        const GLint corners[4][2] = {{0, 0}, {glyphSide, 0}, {glyphSide, glyphSide}, {0, glyphSide}};
        glNewList(firstList + static_cast<GLuint>(glyph), GL_COMPILE);
        glBegin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner) {
            glTexCoord2f(cell.corner[corner][0], cell.corner[corner][1]);
            glVertex2i(corners[corner][0], corners[corner][1]);
        }
        glEnd();
        // Recorded after glEnd, since matrix calls are not allowed between glBegin and glEnd. It
        // moves the modelview matrix on, so that the next list called by the same glCallLists
        // draws one advance further along.
        glTranslatef(glyphAdvance, 0.0f, 0.0f);
        glEndList();
    }
}

BitmapFont::~BitmapFont() {
    if (firstList != 0) {
        glDeleteLists(firstList, glyphCount);
    }
    if (fontTexture != 0) {
        glDeleteTextures(1, &fontTexture);
    }
}

// Must be matched by endText, with no change of route through useProgram in between: endText pops
// the matrices only when the fixed route is chosen, so a switch would unbalance the stacks.
void BitmapFont::beginText() {
    // The result is source * alpha + background * (1 - source). A black texel adds nothing and
    // keeps the background whole, which is why the cells' black surroundings do not show; a source
    // of 0.5 with alpha 1 over 0.4 gives 0.5 + 0.2 = 0.7.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glDisable(GL_DEPTH_TEST);
    // The program's vertices come in clip space; it has no matrices.
    if (programChosen) {
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    loadDrawingSpaceProjection();
    // Modelview stays the current matrix mode, because the print methods call glLoadIdentity
    // without choosing a mode; under projection they would wipe the drawing space.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

// Depth testing is left on and blending off whatever they were before beginText, since the earlier
// state is not saved.
void BitmapFont::endText() {
    if (!programChosen) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Row 0 has its lower edge at y = 584 and each further row lies glyphSide lower, matching the
// start that printAt uses.
TextBox textBoxAt(std::int32_t column, std::int32_t row, const char* text) {
    return textBoxTransformed(static_cast<std::int32_t>(glyphAdvance) * column, 584 - glyphSide * row, text, 0.0f,
                              1.0f);
}

// Returns the upright rectangle around the turned text: its lower left corner, then its width and
// height. With along 100 and across 16 at 90 degrees, the corners' x are 0, 0, -16, -16 and their
// y 0, 100, 100, 0, so the box starts 16 left of x and is 16 wide and 100 high.
TextBox textBoxTransformed(std::int32_t x, std::int32_t y, const char* text, float angle, float scaleX) {
    // The glyphs' squares from the pen's start to the last square's far side,
    // turned about the start.
    const std::size_t length = std::strlen(text);
    // The last glyph counts with its full square instead of an advance. Empty text is handled
    // apart because length - 1 would wrap round in an unsigned type; its box has no width but
    // keeps a glyph's height. Bytes that draw nothing count too.
    const float along = length == 0 ? 0.0f : (static_cast<float>(length - 1) * glyphAdvance + glyphSide) * scaleX;
    const float across = static_cast<float>(glyphSide);
    const double radians = radiansOf(angle);
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const float cornersX[4] = {0.0f, along * c, along * c - across * s, -across * s};
    const float cornersY[4] = {0.0f, along * s, along * s + across * c, across * c};
    const float left = *std::min_element(cornersX, cornersX + 4);
    const float bottom = *std::min_element(cornersY, cornersY + 4);
    return {static_cast<float>(x) + left, static_cast<float>(y) + bottom,
            *std::max_element(cornersX, cornersX + 4) - left, *std::max_element(cornersY, cornersY + 4) - bottom};
}

void BitmapFont::printAt(std::int32_t column, std::int32_t row, const char* text, std::int32_t charSet) {
    if (programChosen) {
        printWithProgram(glyphAdvance * static_cast<float>(column), static_cast<float>(584 - glyphSide * row), text,
                         charSet, 0.0f, 1.0f, 1.0f);
        return;
    }
    // Clears the pen movement that the lists of the previous print left in the modelview matrix.
    glLoadIdentity();
    glTranslatef(glyphAdvance * static_cast<float>(column), static_cast<float>(584 - glyphSide * row), 0.0f);
    callGlyphs(text, charSet);
}

void BitmapFont::printTransformed(std::int32_t x, std::int32_t y, const char* text, std::int32_t charSet, float angle,
                                  float scaleX) {
    if (programChosen) {
        printWithProgram(static_cast<float>(x), static_cast<float>(y), text, charSet, angle, scaleX, 1.0f);
        return;
    }
    glLoadIdentity();
    // OpenGL applies the last call to the vertices first: glyphs are stretched along their own
    // baseline, then turned about the start, then moved to x, y. Another order would skew the text
    // or turn it about the drawing space's origin.
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(scaleX, 1.0f, 1.0f);
    callGlyphs(text, charSet);
}

void BitmapFont::printScaled(float x, float y, const char* text, std::int32_t charSet, float scale) {
    if (programChosen) {
        printWithProgram(x, y, text, charSet, 0.0f, scale, scale);
        return;
    }
    glLoadIdentity();
    glTranslatef(x, y, 0.0f);
    glScalef(scale, scale, 1.0f);
    callGlyphs(text, charSet);
}

// Lays out unturned text in drawing-space units as four corners per glyph, each of eight floats:
// position, texture coordinates, colour. No OpenGL call is made; drawBatch does the drawing. The
// caller's array must hold capacity * floatsPerGlyph floats.
void BitmapFont::addToBatch(GlyphBatch& batch, float x, float y, std::string_view text, std::int32_t charSet,
                            float scale, const float* colour) {
    const float side = static_cast<float>(glyphSide) * scale;
    // The step sits in the loop header so that it also runs on continue: a space takes no room in
    // the batch but still moves x on.
    for (std::size_t at = 0; at < text.size(); ++at, x += glyphAdvance * scale) {
        const int glyph = drawnGlyph(text[at], charSet);
        if (glyph < 0) {
            continue;
        }
        // A full batch drops the rest of the text without notice and keeps the glyphs already
        // added.
        if (batch.count == batch.capacity) {
            return;
        }
        const GlyphCell cell = glyphCell(glyph);
        const float positions[4][2] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
        float* vertex = batch.vertices + batch.count * GlyphBatch::floatsPerGlyph;
        for (int corner = 0; corner < 4; ++corner) {
            std::memcpy(vertex, positions[corner], sizeof positions[corner]);
            std::memcpy(vertex + 2, cell.corner[corner], sizeof cell.corner[corner]);
            std::memcpy(vertex + 4, colour, 4 * sizeof(float));
            vertex += 8;
        }
        ++batch.count;
    }
}

// Lays out turned text already in clip space, as six vertices of four floats per glyph. No colour
// is stored, so the whole batch takes the colour in force when drawProjected runs. A full batch
// cuts the text short, as in addToBatch.
void BitmapFont::addTransformed(ProjectedGlyphs& batch, std::int32_t x, std::int32_t y, const char* text,
                                std::int32_t charSet, float angle, float scaleX) {
    ProjectedPen pen(static_cast<float>(x), static_cast<float>(y), angle, scaleX, 1.0f);
    for (const char* at = text; *at != '\0'; ++at, pen.advance()) {
        const int glyph = drawnGlyph(*at, charSet);
        if (glyph < 0) {
            continue;
        }
        if (batch.count == batch.capacity) {
            return;
        }
        float positions[4][2];
        pen.corners(positions);
        const GlyphCell cell = glyphCell(glyph);
        float* vertex = batch.vertices + batch.count * ProjectedGlyphs::floatsPerGlyph;
        for (const int corner : triangleCorners) {
            std::memcpy(vertex, positions[corner], sizeof positions[corner]);
            std::memcpy(vertex + 2, cell.corner[corner], sizeof cell.corner[corner]);
            vertex += 4;
        }
        ++batch.count;
    }
}

void BitmapFont::drawBatch(const GlyphBatch& batch) {
    if (batch.count == 0) {
        return;
    }
    if (programChosen) {
        for (int glyph = 0; glyph < batch.count; ++glyph) {
            const float* corners = batch.vertices + glyph * GlyphBatch::floatsPerGlyph;
            float* vertex = roomForGlyph();
            // Four stored corners become six vertices, corners 0 and 2 being used twice. Only the
            // position needs converting to clip space; the six floats after it, texture
            // coordinates and colour, are copied as they are.
            for (const int corner : arrayTriangleCorners) {
                const float* from = corners + corner * 8;
                const float position[2] = {clipX(from[0]), clipY(from[1])};
                std::memcpy(vertex, position, sizeof position);
                std::memcpy(vertex + 2, from + 2, 6 * sizeof(float));
                vertex += flatVertexFloats;
            }
        }
        drawGathered();
        return;
    }
    constexpr GLsizei stride = 8 * sizeof(float);
    // The positions are already final drawing-space ones, so any pen movement left in the
    // modelview matrix has to go; the projection is the one beginText loaded.
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The arrays are read from the caller's memory during glDrawArrays, so the batch may be
    // refilled once this method returns, not before.
    glVertexPointer(2, GL_FLOAT, stride, batch.vertices);
    glTexCoordPointer(2, GL_FLOAT, stride, batch.vertices + 2);
    glColorPointer(4, GL_FLOAT, stride, batch.vertices + 4);
    // Drawing with a colour array leaves OpenGL's current colour undefined, so call setColour
    // before printing through the lists again.
    glDrawArrays(GL_QUADS, 0, batch.count * 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BitmapFont::drawProjected(const ProjectedGlyphs& batch) {
    if (programChosen) {
        for (int glyph = 0; glyph < batch.count; ++glyph) {
            const float* from = batch.vertices + glyph * ProjectedGlyphs::floatsPerGlyph;
            float* vertex = roomForGlyph();
            for (int corner = 0; corner < 6; ++corner, from += 4, vertex += flatVertexFloats) {
                std::memcpy(vertex, from, 4 * sizeof(float));
                // The colour last given to setColour is stamped on every vertex here, at drawing
                // time, as the batch carries none.
                std::memcpy(vertex + 4, colour, sizeof colour);
            }
        }
        drawGathered();
        return;
    }
    constexpr GLsizei stride = 4 * sizeof(float);
    // The vertices are in clip space already, so both matrices must be the identity or the
    // projection would be applied twice. The drawing space is loaded again afterwards for the
    // prints that follow, and the mode returns to modelview.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, batch.vertices);
    glTexCoordPointer(2, GL_FLOAT, stride, batch.vertices + 2);
    glDrawArrays(GL_TRIANGLES, 0, batch.count * 6);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    loadDrawingSpaceProjection();
    glMatrixMode(GL_MODELVIEW);
}

void BitmapFont::callGlyphs(const char* text, std::int32_t charSet) {
    if (charSet > 1) {
        charSet = 1;
    }
    // Bytes are signed: codes of 128 and more fall below the first list of a
    // set and draw nothing, or the start of set 0 from set 1.
    glListBase(firstList - firstPrintableCode + static_cast<GLuint>(glyphsPerSet * charSet));
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_BYTE, text);
}

// Chooses the route for later calls and returns whether the program is now in use, which can be
// false although it was wanted. The Drawing2D is created on the first request and kept when the
// fixed route is chosen again; a failed creation is remembered, so it is not tried anew on each
// call.
bool BitmapFont::useProgram(bool wanted) {
    if (programOnly) {
        return programChosen;
    }
    if (wanted && !flatDrawing && !programFailed) {
        flatDrawing = Drawing2D::create();
        programFailed = !flatDrawing;
    }
    programChosen = wanted && flatDrawing;
    return programChosen;
}

// Each route keeps its own colour, OpenGL's current one or the member, and neither is copied to
// the other. After useProgram changes the route, the colour has to be set again.
void BitmapFont::setColour(float red, float green, float blue, float alpha) {
    if (!programChosen) {
        glColor4f(red, green, blue, alpha);
        return;
    }
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
}

void BitmapFont::setColour(float red, float green, float blue) {
    if (!programChosen) {
        glColor3f(red, green, blue);
        return;
    }
    // glColor3f sets alpha to 1 as well, so both routes agree.
    setColour(red, green, blue, 1.0f);
}

// Draws the rectangles without blending, in the fill colour or, when texture is not 0, with that
// texture alone. It relies on the gathered buffer being empty, which holds because the text
// methods end in drawGathered; glyphs left there would be drawn with the wrong texture.
void BitmapFont::fillOpaque(const FlatRectangle* rectangles, int count, const float* fill, GLuint texture) {
    if (!programChosen) {
        fillOpaqueFixed(rectangles, count, fill, texture);
        return;
    }
    constexpr float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int rectangle = 0; rectangle < count; ++rectangle) {
        addRectangle(gathered, rectangles[rectangle], texture != 0 ? white : fill);
    }
    glDisable(GL_BLEND);
    if (texture != 0) {
        flatDrawing->drawTextured(texture, gathered.vertices, gathered.count);
        // Puts back the font texture and, below, the blending that beginText set up, so text can
        // follow directly.
        glBindTexture(GL_TEXTURE_2D, fontTexture);
    } else {
        flatDrawing->drawPlain(GL_TRIANGLES, gathered.vertices, gathered.count);
    }
    glEnable(GL_BLEND);
    gathered.count = 0;
}

// The fixed route's fill. It leaves OpenGL's current colour white or at the fill colour, so the
// text colour has to be set again afterwards.
void BitmapFont::fillOpaqueFixed(const FlatRectangle* rectangles, int count, const float* fill, GLuint texture) {
    if (texture != 0) {
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor4f(fill[0], fill[1], fill[2], fill[3]);
        glLoadIdentity();
    }
    glBegin(GL_QUADS);
    for (int rectangle = 0; rectangle < count; ++rectangle) {
        const FlatRectangle& shown = rectangles[rectangle];
        // Each row is x, y, s, t, counter-clockwise from the lower left, with s0, t0 belonging to
        // the left and bottom edges.
        const float corners[4][4] = {{shown.left, shown.bottom, shown.s0, shown.t0},
                                     {shown.right, shown.bottom, shown.s1, shown.t0},
                                     {shown.right, shown.top, shown.s1, shown.t1},
                                     {shown.left, shown.top, shown.s0, shown.t1}};
        for (const auto& corner : corners) {
            if (texture != 0) {
                glTexCoord2f(corner[2], corner[3]);
            }
            glVertex2f(corner[0], corner[1]);
        }
    }
    glEnd();
    if (texture != 0) {
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glEnable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
    }
}

// Does on the CPU what callGlyphs leaves to the lists. It asks listedGlyph, not drawnGlyph, so a
// space is emitted as a black square and moves the pen, while an unlisted byte skips both the
// drawing and pen.advance.
void BitmapFont::printWithProgram(float x, float y, const char* text, std::int32_t charSet, float angle,
                                  float scaleX, float scaleY) {
    ProjectedPen pen(x, y, angle, scaleX, scaleY);
    for (const char* at = text; *at != '\0'; ++at) {
        const int glyph = listedGlyph(*at, charSet);
        if (glyph < 0) {
            continue;
        }
        float positions[4][2];
        pen.corners(positions);
        const GlyphCell cell = glyphCell(glyph);
        float* vertex = roomForGlyph();
        for (const int corner : triangleCorners) {
            std::memcpy(vertex, positions[corner], sizeof positions[corner]);
            std::memcpy(vertex + 2, cell.corner[corner], sizeof cell.corner[corner]);
            std::memcpy(vertex + 4, colour, sizeof colour);
            vertex += flatVertexFloats;
        }
        pen.advance();
    }
    drawGathered();
}

// Hands out space for one glyph's six vertices and counts them at once, so the caller must fill
// all six before the next call or drawGathered. When they do not fit, what is gathered is drawn
// first: with a capacity of 600, a count of 594 still fits, while 600 is drawn and starts again
// from 0. Long text thus goes out in several draws, in order.
float* BitmapFont::roomForGlyph() {
    if (gathered.count + 6 > gathered.capacity) {
        drawGathered();
    }
    float* room = gathered.vertices + gathered.count * flatVertexFloats;
    gathered.count += 6;
    return room;
}

// Needs flatDrawing, so it may be called only on the program route. Resetting the count lets the
// same buffer serve the next text.
void BitmapFont::drawGathered() {
    flatDrawing->drawTextured(fontTexture, gathered.vertices, gathered.count);
    gathered.count = 0;
}
