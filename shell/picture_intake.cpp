#include "shell/picture_intake.h"

#include "images/texture_upload.h"
#include "images/user_picture.h"
#include "platform/message_box.h"

std::vector<AddedPicture> addedPictures;
int commandLinePictureSlots = 0;

namespace {

// The name a picture is known by in the panel and the texture list: the
// path's last part.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void tellFailure(HWND owner, const std::string& path, const char* reason) {
    const std::string text = boxTextFromUtf8(pictureFailureText(path, reason));
    showMessageBox(owner, text.c_str(), "Picture not added", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::string pictureFailureText(const std::string& path, const char* reason) { return path + ": " + reason; }

int addPicturesFrom(const std::vector<std::string>& paths, HWND owner) {
    int added = 0;
    const std::int32_t maxSide = maximumTextureSide();
    for (const std::string& path : paths) {
        if (addedPictures.size() >= static_cast<std::size_t>(maxAddedPictures)) {
            tellFailure(owner, path, "no more than 64 pictures can be added");
            break;
        }
        DecodeResult result = loadUserPicture(path, maxSide);
        if (!result) {
            tellFailure(owner, path, result.reason);
            continue;
        }
        addedPictures.push_back({fileNameOf(path), std::move(result.picture)});
        ++added;
    }
    return added;
}
