// F12: the frame, as drawn, saved as a PNG under the user's pictures folder,
// and a notice of where it went or why not. The notice is drawn after the
// frame is read, so the picture never holds it.
#include "images/png_writer.h"
#include "platform/local_time.h"
#include "platform/pictures_folder.h"
#include "platform/shown_text.h"
#include "scene/frame_capture.h"
#include "scene/scene.h"

#include <ctime>
#include <string>

namespace {

const struct {
    Translations saved;
    Translations notSaved;
} noticeLabels = {
    {"saved: %s", "ulozene: %s"},
    {"not saved: %s", "neulozene: %s"},
};

// The path in the notice, without what the font cannot draw: control
// characters written out, bytes past ASCII '?', one per UTF-8 character.
std::string printable(const std::string& text) {
    std::string out;
    for (const char byte : escapedControlCharacters(text)) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            out += byte;
        } else if ((code & 0xC0) != 0x80) {
            out += '?';
        }
    }
    return out;
}

}  // namespace

void Scene::saveScreenshot(Language language) {
    std::string reason;
    std::string path;
    const std::string pictures = userPicturesFolder();
    std::unique_ptr<Picture> frame = readFramePicture(viewportWidth, viewportHeight);
    bool saved = false;
    if (!frame) {
        reason = "out of memory";
    } else if (createScreenshotFolder(pictures, userHomeFolder(), reason)) {
        path = screenshotPath(pictures, localTime(std::time(nullptr)), pathExists);
        saved = writePngFile(path, *frame, reason);
    }
    showNotice(saved ? noticeLabels.saved[language] : noticeLabels.notSaved[language],
               printable(saved ? path : reason).c_str());
}
