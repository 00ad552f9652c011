/*
 * Keeps the scene's textures in one run of rows, the catalogue's first and the user's pictures
 * after them, and answers lookups by row. Added pictures are only ever appended, so a row handed
 * out keeps its meaning. Loading, adding and releasing all make OpenGL calls and need the
 * rendering context current.
 */
#include "scene/texture_list.h"

#include "images/texture_loader.h"
#include "images/texture_upload.h"
#include "platform/programmer_error.h"

bool TextureList::loadCatalogue(HWND owner) {
    for (int index = 0; index < textureCount; ++index) {
        // On a failure the textures loaded so far stay in their rows until release deletes them.
        if (!loadTextureFile(textureCatalogue[index], catalogue[index], owner)) {
            return false;
        }
    }
    return true;
}

TextureList::Addition TextureList::addPictures(const std::vector<AddedPicture>& pictures) {
    Addition addition;
    // The position persists between calls, so the caller must pass the same list, grown only at
    // its end. Pictures left out are counted as seen too and are not tried again.
    for (; picturesSeen < static_cast<int>(pictures.size()); ++picturesSeen) {
        const AddedPicture& added = pictures[static_cast<std::size_t>(picturesSeen)];
        const GLuint texture = added.picture ? createUserPictureTexture(*added.picture) : 0;
        if (texture == 0 || addedCount == maxAddedPictures) {
            addition.allMade = false;
            continue;
        }
        addedTextures[addedCount] = texture;
        addedNames[addedCount] = added.name;
        addedHasAlpha[addedCount] = added.picture->channels == 4;
        // Taken before addedCount grows, so it is the row of this very texture: with two pictures
        // made earlier it is textureCount + 2.
        if (!addition.firstRow) {
            addition.firstRow = static_cast<std::uint32_t>(textureCount + addedCount);
        }
        ++addedCount;
    }
    return addition;
}

void TextureList::release() {
    // After an explicit release the destructor makes no OpenGL call, so the list may outlive the
    // context.
    if (released) {
        return;
    }
    released = true;
    for (GLuint& texture : catalogue) {
        // Rows never loaded hold 0, which glDeleteTextures ignores.
        glDeleteTextures(1, &texture);
    }
    if (addedCount > 0) {
        glDeleteTextures(addedCount, addedTextures);
    }
}

GLuint TextureList::textureAt(std::uint32_t row) const {
    LAYERFOLD_ASSERT(row < size(), "a row of the texture list");
    if (row < static_cast<std::uint32_t>(textureCount)) {
        return catalogue[row];
    }
    const std::uint32_t added = row - textureCount;
    return added < static_cast<std::uint32_t>(addedCount) ? addedTextures[added] : 0;
}

const char* TextureList::nameAt(std::uint32_t row) const {
    LAYERFOLD_ASSERT(row < size(), "a row of the texture list");
    if (row < static_cast<std::uint32_t>(textureCount)) {
        return textureCatalogue[row];
    }
    const std::uint32_t added = row - textureCount;
    // The pointer refers to the list's own string, so it must not be kept beyond the list.
    return added < static_cast<std::uint32_t>(addedCount) ? addedNames[added].c_str() : "";
}

bool TextureList::hasAlpha(std::uint32_t row) const {
    LAYERFOLD_ASSERT(row < size(), "a row of the texture list");
    // For a catalogue row this unsigned subtraction wraps to a huge number, but the row test below
    // comes first and answers false: catalogue textures count as having no alpha.
    const std::uint32_t added = row - textureCount;
    return row >= static_cast<std::uint32_t>(textureCount) && added < static_cast<std::uint32_t>(addedCount) &&
           addedHasAlpha[added];
}
