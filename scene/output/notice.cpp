/*
 * Keeps one message and the time at which it ends. Showing another replaces both. Drawing compares
 * the end with the clock, so no timer has to be cancelled.
 */
#include "scene/output/notice.h"

#include "platform/shown_text.h"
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

void Notice::show(const char* format, const char* value) {
    // Formatting with an empty value counts the glyphs of the label alone, 7 for "saved: %s"; the
    // value may take what is left of the line.
    const int formatLength = std::snprintf(nullptr, 0, format, "");
    const std::size_t room =
        formatLength < noticeGlyphsAcross ? static_cast<std::size_t>(noticeGlyphsAcross - formatLength) : 0;
    std::snprintf(message, sizeof message, format, shortenedInMiddle(value, room).c_str());
    until = timeGetTime() + noticeMilliseconds;
}

void Notice::draw(BitmapFont& font) {
    // The signed difference survives the clock's wrap to 0: at 0xFFFFFF00 with an end of 0x100 it
    // is -512, so the notice still shows.
    if (static_cast<std::int32_t>(timeGetTime() - until) >= 0) {
        message[0] = '\0';
        return;
    }
    font.beginText();
    const float width =
        static_cast<float>(std::strlen(message)) * glyphAdvance * noticeTextScale + 2.0f * noticeMargin;
    const FlatRectangle strip{0.0f, 0.0f, width, 16.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    constexpr float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    font.fillOpaque(&strip, 1, black);
    font.setColour(1.0f, 1.0f, 0.6f, 1.0f);
    font.printScaled(noticeMargin, 2.0f, message, 0, noticeTextScale);
    font.setColour(1.0f, 1.0f, 1.0f, 1.0f);
    font.endText();
}
