// Text in the 800 x 600 drawing space with a 256-glyph bitmap font: one
// texture of 16 x 16 cells, and a display list per glyph that draws a
// 16-unit square and moves the pen 11 units on. While the 2D program is
// chosen, the same calls draw the same glyphs on the same pixels with it; a
// font for an OpenGL ES 2.0 context has no lists and only the program.
#pragma once

#include "platform/opengl.h"
#include "text/drawing_2d.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The font's picture, as the program reads it from its data folder.
inline constexpr const char* fontFile = "data/font.bmp";

// A glyph's square and the pen's move, in drawing units at scale 1.
inline constexpr int glyphSide = 16;
inline constexpr float glyphAdvance = 11.0f;

// The glyph whose list `code` calls in `charSet` (0, or 1 for any higher),
// or -1 where it calls none and the pen stays. Glyph n's cell is column
// n % 16, row n / 16 of the font's picture, counted from its top left.
int listedGlyph(char code, std::int32_t charSet);

// Text gathered as textured, coloured quads in one vertex array, for many
// lines drawn at once: per glyph 4 vertices of x, y, s, t, r, g, b, a.
struct GlyphBatch {
    static constexpr int floatsPerGlyph = 32;
    float* vertices;  // capacity * floatsPerGlyph floats, the caller's
    int capacity;     // in glyphs
    int count = 0;
};

// Text gathered as printTransformed's display lists draw it, for many lines
// drawn at once on the same pixels: each corner already through the
// modelview and projection matrices, worked in float in the driver's order,
// and each glyph as the two triangles the driver makes of a list's quad. Per
// glyph 6 vertices of x, y (clip space), s, t.
struct ProjectedGlyphs {
    static constexpr int floatsPerGlyph = 24;
    float* vertices;  // capacity * floatsPerGlyph floats, the caller's
    int capacity;     // in glyphs
    int count = 0;
};

// The box around a text's glyph squares in the drawing space, from its
// lower-left corner: where printAt or printTransformed draws it.
struct TextBox {
    float x, y, width, height;
};
TextBox textBoxAt(std::int32_t column, std::int32_t row, const char* text);
TextBox textBoxTransformed(std::int32_t x, std::int32_t y, const char* text, float angle, float scaleX);

class BitmapFont {
public:
    // Builds the font from the BMP at `path` with the rendering context
    // current; nothing when its texture could not be made (the user has been
    // told) or the font could not be allocated. With `esContext` it draws
    // only with the 2D program in GLSL ES 1.00, made here (nothing when it
    // does not build), and makes no fixed-function call.
    static std::unique_ptr<BitmapFont> load(const char* path, bool esContext = false);
    // Needs the rendering context that was current during construction.
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // How text and its boxes are drawn from now on: with the 2D program
    // (`wanted`, once it builds) or with fixed function. The scene chooses
    // each frame; true when the program draws (always in an ES context).
    bool useProgram(bool wanted);
    // The 2D program while it draws, else nothing: the way for the boxes
    // under text and the cross.
    Drawing2D* programDrawing() { return programChosen ? flatDrawing.get() : nullptr; }
    // The text's colour: glColor4f, or glColor3f (alpha 1), with fixed
    // function; the program's vertices take it otherwise.
    void setColour(float red, float green, float blue, float alpha);
    void setColour(float red, float green, float blue);
    // Opaque rectangles in text mode, in `fill`, or showing `texture` in
    // white where it is not 0; the font's texture is bound again after.
    void fillOpaque(const FlatRectangle* rectangles, int count, const float* fill, GLuint texture = 0);

    // Enters text mode: blending for the glyphs, no depth test, the font's
    // texture bound and the 800 x 600 projection. The caller chooses the
    // texture unit, its mode and the colour.
    void beginText();
    // Leaves text mode, restoring both matrices as they were.
    void endText();

    // Draws `text` at a cell of the character grid: x = 11 column, y = 584 - 16 row.
    void printAt(std::int32_t column, std::int32_t row, const char* text, std::int32_t charSet);
    // Draws `text` from (x, y), turned `angle` degrees counter-clockwise and
    // stretched by `scaleX` along its own direction.
    void printTransformed(std::int32_t x, std::int32_t y, const char* text, std::int32_t charSet, float angle,
                          float scaleX);

    // Draws `text` from (x, y), scaled by `scale` in both directions.
    void printScaled(float x, float y, const char* text, std::int32_t charSet, float scale);
    // Adds `text` from (x, y) at `scale` in `colour` (RGBA) to the batch, as
    // far as it has room; the glyphs the display lists would draw, no others.
    static void addToBatch(GlyphBatch& batch, float x, float y, std::string_view text, std::int32_t charSet,
                           float scale, const float* colour);
    // Draws the batch in text mode, from a fresh modelview matrix.
    void drawBatch(const GlyphBatch& batch);
    // Adds `text` as printTransformed would draw it, as far as the batch has room.
    static void addTransformed(ProjectedGlyphs& batch, std::int32_t x, std::int32_t y, const char* text,
                               std::int32_t charSet, float angle, float scaleX);
    // Draws the batch in text mode in the current colour, leaving the drawing
    // space's projection loaded and the modelview matrix at identity.
    void drawProjected(const ProjectedGlyphs& batch);

    GLuint firstList = 0;
    GLuint fontTexture = 0;

private:
    BitmapFont(const char* path, bool esContext);
    void callGlyphs(const char* text, std::int32_t charSet);
    void fillOpaqueFixed(const FlatRectangle* rectangles, int count, const float* fill, GLuint texture);
    // The program's way of the print functions: the glyphs the lists would
    // draw, from (x, y) turned and scaled as the lists' matrix is.
    void printWithProgram(float x, float y, const char* text, std::int32_t charSet, float angle, float scaleX,
                          float scaleY);
    // Room for one more glyph's vertices, drawing what the room holds first
    // when it is full.
    float* roomForGlyph();
    void drawGathered();

    std::unique_ptr<Drawing2D> flatDrawing;
    bool programOnly = false;  // an ES context's font
    bool programChosen = false;
    bool programFailed = false;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Fixed room, so that a frame allocates nothing.
    static constexpr int gatheredGlyphCapacity = 256;
    float gatheredVertices[gatheredGlyphCapacity * 6 * flatVertexFloats] = {};
    FlatVertices gathered{gatheredVertices, gatheredGlyphCapacity * 6};
};
