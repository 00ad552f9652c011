/*
 * Loads picture files into the shell's shared list and tells the user about each one that does not
 * get in. addPicturesFrom skips an unreadable file and goes on, but stops at a full list. The two
 * text functions only build the messages, and tell() shows them.
 */
#include "shell/picture_intake.h"

#include "images/texture_upload.h"
#include "images/user_picture.h"
#include "platform/message_box.h"
#include "platform/shown_text.h"
#include "shell/shell.h"

namespace {

// The name a picture is known by in the panel and the texture list: the
// path's last part.
std::string fileNameOf(const std::string& path) {
    // Either separator counts, so "pics\cat.png" and "pics/cat.png" both give "cat.png".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr const char* failureCaption = "Picture not added";

void tell(HWND owner, const std::string& textUtf8) {
    showMessageBox(owner, boxTextFromUtf8(textUtf8).c_str(), failureCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::string pictureFailureText(const std::string& path, const std::string& reason) {
    return escapedControlCharacters(path) + ": " + reason;
}

std::string leftOutPicturesText(const std::vector<std::string>& leftOut) {
    constexpr std::size_t namesShown = 3;
    std::string text = "no more than " + std::to_string(maxAddedPictures) + " pictures can be added; " +
                       std::to_string(leftOut.size()) + " left out: ";
    for (std::size_t index = 0; index < leftOut.size() && index < namesShown; ++index) {
        text += (index > 0 ? ", " : "") + escapedControlCharacters(leftOut[index]);
    }
    // With five left out, the text names three and ends in " and 2 more".
    if (leftOut.size() > namesShown) {
        text += " and " + std::to_string(leftOut.size() - namesShown) + " more";
    }
    return text;
}

int addPicturesFrom(const std::vector<std::string>& paths, HWND owner) {
    int added = 0;
    const std::int32_t maxSide = maximumTextureSide();
    for (auto path = paths.begin(); path != paths.end(); ++path) {
        // Checked before loading, so no file is read that could not be kept. The message covers
        // this path and all after it, hence the break.
        if (shell().addedPictures.size() >= static_cast<std::size_t>(maxAddedPictures)) {
            tell(owner, leftOutPicturesText({path, paths.end()}));
            break;
        }
        PictureResult result = loadUserPicture(*path, maxSide);
        if (!result) {
            tell(owner, pictureFailureText(*path, result.reason().text()));
            continue;
        }
        // Pictures are appended in the order of their paths, with failures leaving no gap;
        // textureRows counts rows on that order.
        shell().addedPictures.push_back({fileNameOf(*path), std::move(result.value())});
        ++added;
    }
    return added;
}
