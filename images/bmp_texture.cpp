#include "images/bmp_texture.h"

#include "images/texture_upload.h"

#include <cstdio>

namespace {

// The picture, when it can be made into a texture; otherwise the user is told.
std::unique_ptr<BmpImage> loadTexturePicture(const char* path) {
    std::unique_ptr<BmpImage> image = loadBmpImage(path);
    if (!image || !textureSizeSupported(image->width, image->height)) {
        showImageLoadFailure(path);
        return nullptr;
    }
    return image;
}

}  // namespace

std::unique_ptr<BmpImage> loadBmpImage(const char* path) {
    if (!path) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        return nullptr;
    }
    std::fclose(file);
    return readBmpFile(path);
}

int createFontTexture(const char* path, GLuint& texture) {
    const std::unique_ptr<BmpImage> image = loadTexturePicture(path);
    if (!image) {
        return 0;
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const RowAlignment alignment(image->width * 3);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    return 1;
}

int createBmpTexture(const char* path, GLuint& texture) {
    const std::unique_ptr<BmpImage> image = loadTexturePicture(path);
    if (!image) {
        return 0;
    }
    texture = createCatalogueTexture();
    uploadMipmappedRgb(image->width, image->height, image->pixels.data());
    return 1;
}
