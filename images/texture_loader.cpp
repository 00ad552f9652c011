/*
 * Chooses a decoder by the text after the first dot of a name and gives it the path under data/.
 */
#include "images/texture_loader.h"

#include "images/bmp_texture.h"
#include "images/jpeg_texture.h"

namespace {

constexpr int nameSearchLimit = 256;
constexpr std::size_t extensionLimit = 5;

}  // namespace

std::string textureExtension(const char* name) {
    int dot = 0;
    while (dot < nameSearchLimit && name[dot] != '\0' && name[dot] != '.') {
        ++dot;
    }
    std::string extension;
    if (dot >= nameSearchLimit || name[dot] != '.') {
        return extension;
    }
    // Five characters are enough to tell "jpeg" from longer endings: "a.JPEG" gives "jpeg", while
    // "a.jpegs" gives "jpegs" and is refused. Only A to Z are lowered, whatever the locale.
    for (const char* c = name + dot + 1; *c != '\0' && extension.size() < extensionLimit; ++c) {
        extension += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
    }
    return extension;
}

bool loadTextureFile(const char* name, GLuint& texture, HWND owner) {
    const std::string extension = textureExtension(name);
    const std::string path = std::string("data/") + name;
    if (extension == "bmp") {
        return createBmpTexture(path.c_str(), texture);
    }
    if (extension == "jpg" || extension == "jpeg") {
        return createJpegTexture(path.c_str(), texture, owner);
    }
    return false;
}
