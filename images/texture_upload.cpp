/*
 * Creates GL textures and fills them with a picture and its mipmap levels, through GLU or, with
 * LAYERFOLD_OWN_MIPMAPS, level by level from pictures halved on the CPU. The uploads fill
 * whichever texture is bound to GL_TEXTURE_2D, so createCatalogueTexture has to run before them,
 * as it does in createUserPictureTexture. Pixel rows are handed to GL while a RowAlignment is
 * alive, because they carry no padding.
 */
#include "images/texture_upload.h"

#include "images/mipmap_levels.h"
#include "images/picture_scale.h"
#include "platform/message_box.h"

namespace {

// Larger pictures would need more memory than any texture of the catalogue
// is worth; the limit keeps a hostile header from exhausting memory.
constexpr std::int64_t maximumPixelBytes = std::int64_t{256} * 1024 * 1024;

}  // namespace

bool textureSizeSupported(std::int32_t width, std::int32_t height) {
    GLint maximumSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximumSide);
    // If GL gives no answer, the maximum stays 0 and every size is refused.
    if (width <= 0 || height <= 0 || width > maximumSide || height > maximumSide) {
        return false;
    }
    // Widened before multiplying: 32768 x 32768 x 3 is 3221225472, more than a signed 32-bit
    // integer holds.
    return std::int64_t{width} * height * 3 <= maximumPixelBytes;
}

void showImageLoadFailure(const char* path) {
    showMessageBox(nullptr, "Chyba na\xE8\xEDtania obr\xE1zka.", path, MB_OK | MB_ICONERROR);
}

GLuint createCatalogueTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edgeClamp);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edgeClamp);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return texture;
}

#ifndef LAYERFOLD_OWN_MIPMAPS
void uploadMipmappedRgb(std::int32_t width, std::int32_t height, const std::uint8_t* pixels) {
    // A row 5 pixels wide has 15 bytes; with an alignment of 4, GL would step 16 bytes to the next
    // row and skew the picture.
    const RowAlignment alignment(width * 3);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB8, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}
#endif

void uploadMipmappedPicture(const Picture& picture) {
#ifdef LAYERFOLD_OWN_MIPMAPS
    uploadOwnMipmaps(picture);
#else
    if (picture.channels != 4) {
        uploadMipmappedRgb(picture.width, picture.height, picture.pixels.get());
        return;
    }
    const RowAlignment alignment(picture.rowBytes);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      picture.pixels.get());
#endif
}

namespace {

void uploadLevel(GLint level, const Picture& picture) {
    const GLenum format = picture.channels == 4 ? GL_RGBA : GL_RGB;
    const RowAlignment alignment(picture.rowBytes);
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), picture.width, picture.height, 0, format,
                 GL_UNSIGNED_BYTE, picture.pixels.get());
}

void uploadLevelsBelow(const Picture& picture) {
    const Picture* level = &picture;
    std::unique_ptr<Picture> halved;
    // An 8x2 picture gets the levels 4x1, 2x1 and 1x1, with indices 1 to 3.
    for (GLint index = 1; level->width > 1 || level->height > 1; ++index) {
        PictureResult next = halvedPicture(*level);
        if (!next) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            return;
        }
        // This frees the previous level, which `level` still points to, so it must come after the
        // halving that reads it and just before `level` is moved on.
        halved = std::move(next.value());
        level = halved.get();
        uploadLevel(index, *level);
    }
}

}  // namespace

void uploadOwnMipmaps(const Picture& picture) {
    if (hasPowerOfTwoSides(picture)) {
        uploadLevel(0, picture);
        uploadLevelsBelow(picture);
        return;
    }
    // Without memory to scale, the texture stays empty.
    const PictureResult scaled = scaleToPowerOfTwo(picture, maximumTextureSide());
    if (scaled) {
        // The scaled picture has power-of-two sides, so this second call takes the branch above.
        uploadOwnMipmaps(*scaled.value());
    }
}

std::int32_t maximumTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

GLuint createUserPictureTexture(const Picture& picture) {
    const GLuint texture = createCatalogueTexture();
    uploadMipmappedPicture(picture);
    return texture;
}

RowAlignment::RowAlignment(std::int32_t rowBytes) : changed(rowBytes % 4 != 0) {
    if (changed) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
}

RowAlignment::~RowAlignment() {
    if (changed) {
        // The earlier value is not asked for: 4, GL's default, is assumed to be in force outside
        // these objects.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
}
