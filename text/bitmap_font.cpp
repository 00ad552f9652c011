#include "text/bitmap_font.h"

#include "images/bmp_texture.h"
#include "text/drawing_space.h"

#include <cstring>
#include <new>

namespace {

constexpr int glyphCount = 256;
constexpr float cellSide = 0.0625f;  // one of 16 cells, in texture coordinates
constexpr int firstPrintableCode = 32;
constexpr int glyphsPerSet = 128;

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::load(const char* path) {
    std::unique_ptr<BitmapFont> font(new (std::nothrow) BitmapFont(path));
    if (!font || font->fontTexture == 0) {
        return nullptr;
    }
    return font;
}

BitmapFont::BitmapFont(const char* path) {
    if (!createFontTexture(path, fontTexture)) {
        return;
    }
    firstList = glGenLists(glyphCount);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        // Cell rows are counted from the top of the picture, which reaches
        // OpenGL bottom row first.
        const float left = static_cast<float>(glyph % 16) * cellSide;
        const float right = left + cellSide;
        const float top = 1.0f - static_cast<float>(glyph / 16) * cellSide;
        const float bottom = top - cellSide;
        glNewList(firstList + static_cast<GLuint>(glyph), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(left, bottom);
        glVertex2i(0, 0);
        glTexCoord2f(right, bottom);
        glVertex2i(glyphSide, 0);
        glTexCoord2f(right, top);
        glVertex2i(glyphSide, glyphSide);
        glTexCoord2f(left, top);
        glVertex2i(0, glyphSide);
        glEnd();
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

void BitmapFont::beginText() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    loadDrawingSpaceProjection();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void BitmapFont::endText() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void BitmapFont::printAt(std::int32_t column, std::int32_t row, const char* text, std::int32_t charSet) {
    glLoadIdentity();
    glTranslatef(glyphAdvance * static_cast<float>(column), static_cast<float>(584 - glyphSide * row), 0.0f);
    callGlyphs(text, charSet);
}

void BitmapFont::printTransformed(std::int32_t x, std::int32_t y, const char* text, std::int32_t charSet, float angle,
                                  float scaleX) {
    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(scaleX, 1.0f, 1.0f);
    callGlyphs(text, charSet);
}

void BitmapFont::printScaled(float x, float y, const char* text, std::int32_t charSet, float scale) {
    glLoadIdentity();
    glTranslatef(x, y, 0.0f);
    glScalef(scale, scale, 1.0f);
    callGlyphs(text, charSet);
}

void BitmapFont::addToBatch(GlyphBatch& batch, float x, float y, const char* text, std::int32_t charSet,
                            float scale, const float* colour) {
    if (charSet > 1) {
        charSet = 1;
    }
    const float side = static_cast<float>(glyphSide) * scale;
    for (const char* at = text; *at != '\0'; ++at, x += glyphAdvance * scale) {
        // As callGlyphs: signed bytes below the printable codes draw nothing;
        // nor does a space, whose cell is black (the glyphs add their colour).
        const int glyph = static_cast<signed char>(*at) - firstPrintableCode + glyphsPerSet * charSet;
        if (static_cast<signed char>(*at) <= firstPrintableCode || glyph >= glyphCount) {
            continue;
        }
        if (batch.count == batch.capacity) {
            return;
        }
        const float left = static_cast<float>(glyph % 16) * cellSide;
        const float right = left + cellSide;
        const float top = 1.0f - static_cast<float>(glyph / 16) * cellSide;
        const float bottom = top - cellSide;
        const float corners[4][4] = {
            {x, y, left, bottom}, {x + side, y, right, bottom}, {x + side, y + side, right, top}, {x, y + side, left, top}};
        float* vertex = batch.vertices + batch.count * GlyphBatch::floatsPerGlyph;
        for (const auto& corner : corners) {
            std::memcpy(vertex, corner, sizeof corner);
            std::memcpy(vertex + 4, colour, 4 * sizeof(float));
            vertex += 8;
        }
        ++batch.count;
    }
}

void BitmapFont::drawBatch(const GlyphBatch& batch) {
    if (batch.count == 0) {
        return;
    }
    constexpr GLsizei stride = 8 * sizeof(float);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, batch.vertices);
    glTexCoordPointer(2, GL_FLOAT, stride, batch.vertices + 2);
    glColorPointer(4, GL_FLOAT, stride, batch.vertices + 4);
    glDrawArrays(GL_QUADS, 0, batch.count * 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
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
