/*
 * Turns BMP files into OpenGL textures. Both texture functions get their picture through one
 * helper that loads it and checks its size, and they make a texture name only after that succeeds,
 * so a failed load leaves the caller's name as it was.
 */
#include "images/bmp_texture.h"

#include "images/texture_upload.h"

#include <cstdio>

namespace {

// The picture, when it can be made into a texture; otherwise the user is told.
std::unique_ptr<Picture> loadTexturePicture(const char* path) {
    std::unique_ptr<Picture> image = loadBmpImage(path);
    if (!image || !textureSizeSupported(image->width, image->height)) {
        showImageLoadFailure(path);
        return nullptr;
    }
    return image;
}

}  // namespace

std::unique_ptr<Picture> loadBmpImage(const char* path) {
    if (!path) {
        return nullptr;
    }
    // A trial open that reads nothing: a file that cannot be opened returns silently here, before
    // readBmpFile would show its own box.
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        return nullptr;
    }
    std::fclose(file);
    return readBmpFile(path);
}

bool createFontTexture(const char* path, GLuint& texture) {
    const std::unique_ptr<Picture> image = loadTexturePicture(path);
    if (!image) {
        return false;
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps, so this single level would be incomplete without
    // the change.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edgeClamp);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edgeClamp);
    // Rows need not fill OpenGL's default alignment of 4: 3 pixels take 9 bytes.
    const RowAlignment alignment(image->width * 3);
    glTexImage2D(GL_TEXTURE_2D, 0, rgbInternalFormat, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->pixels.get());
    return true;
}

bool createBmpTexture(const char* path, GLuint& texture) {
    const std::unique_ptr<Picture> image = loadTexturePicture(path);
    if (!image) {
        return false;
    }
    texture = createCatalogueTexture();
    uploadMipmappedPicture(*image);
    return true;
}
