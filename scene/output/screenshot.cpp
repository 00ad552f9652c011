/*
 * Saves a frame in steps that run in order: read the pixels, make the folder, choose a path, write
 * the PNG, offer the file. The first step that reports a failure supplies the reason, and the
 * later ones are skipped. Either way one notice closes the run, with the shown name or the reason
 * in it.
 */
#include "scene/output/screenshot.h"

#include "images/png_writer.h"
#include "platform/local_time.h"
#include "platform/pictures_folder.h"
#include "platform/saved_file.h"
#include "platform/shown_text.h"
#include "scene/output/frame_capture.h"

#include <ctime>
#include <string>

namespace {

// The labels do not pass through printable, so they have to stay within ASCII.
const struct {
    Translations saved;
    Translations notSaved;
} noticeLabels = {
    {"saved: %s", "ulozene: %s"},
    {"not saved: %s", "neulozene: %s"},
};

// The saved file's name in the notice, without what the font cannot draw: control
// characters written out, bytes past ASCII '?', one per UTF-8 character.
std::string printable(const std::string& text) {
    std::string out;
    for (const char byte : escapedControlCharacters(text)) {
        const auto code = static_cast<unsigned char>(byte);
        // The top two bits of a UTF-8 continuation byte are 10. The bytes C3 A9 give one '?': C3
        // starts the character and A9 is dropped.
        if (code < 0x80) {
            out += byte;
        } else if ((code & 0xC0) != 0x80) {
            out += '?';
        }
    }
    return out;
}

}  // namespace

void saveScreenshot(std::int32_t width, std::int32_t height, Language language, Notice& notice) {
    std::string reason;
    std::string shownName;
    const std::string pictures = userPicturesFolder();
    std::unique_ptr<Picture> frame = readFramePicture(width, height);
    bool saved = false;
    if (!frame) {
        reason = "out of memory";
    } else if (const Result<void> folder = createScreenshotFolder(pictures, userHomeFolder()); !folder) {
        reason = folder.reason().text();
    } else {
        const std::string path = screenshotPath(pictures, localTime(std::time(nullptr)), pathExists);
        const Result<void> written = writePngFile(path, *frame);
        saved = static_cast<bool>(written);
        if (saved) {
            shownName = offerSavedFile(path);
        } else {
            reason = written.reason().text();
        }
    }
    notice.show(saved ? noticeLabels.saved[language] : noticeLabels.notSaved[language],
               printable(saved ? shownName : reason).c_str());
}
