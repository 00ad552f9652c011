// A line in the lower-left corner for two seconds: where F12 saved the frame,
// or that the driver has no combiner.
#include "platform/shown_text.h"
#include "scene/scene.h"
#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD noticeMilliseconds = 2000;
constexpr float noticeTextScale = 0.7f;
constexpr float noticeMargin = 4.0f;
// The glyphs that fit across the drawing space between the margins.
constexpr int noticeGlyphsAcross =
    static_cast<int>((static_cast<float>(drawingWidth) - 2.0f * noticeMargin) / (glyphAdvance * noticeTextScale));

}  // namespace

void Scene::showNotice(const char* format, const char* value) {
    // A long path loses its middle, so that the file name at its end shows.
    const int formatLength = std::snprintf(nullptr, 0, format, "");
    const std::size_t room =
        formatLength < noticeGlyphsAcross ? static_cast<std::size_t>(noticeGlyphsAcross - formatLength) : 0;
    std::snprintf(noticeText, sizeof noticeText, format, shortenedInMiddle(value, room).c_str());
    noticeUntil = timeGetTime() + noticeMilliseconds;
}

void Scene::drawNotice() {
    if (static_cast<std::int32_t>(timeGetTime() - noticeUntil) >= 0) {
        noticeText[0] = '\0';
        return;
    }
    font->beginText();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glLoadIdentity();
    const float width =
        static_cast<float>(std::strlen(noticeText)) * glyphAdvance * noticeTextScale + 2.0f * noticeMargin;
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(width, 0.0f);
    glVertex2f(width, 16.0f);
    glVertex2f(0.0f, 16.0f);
    glEnd();
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 0.6f, 1.0f);
    font->printScaled(noticeMargin, 2.0f, noticeText, 0, noticeTextScale);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    font->endText();
}
