// The textures a square can name, by row: the catalogue's in its order, then
// those made of the pictures the user added. Made and deleted with the
// scene's rendering context current.
#pragma once

#include "images/added_picture.h"
#include "images/texture_catalogue.h"
#include "platform/opengl.h"
#include "platform/win32.h"
#include "scene/render/renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TextureList final : public TextureNames {
public:
    TextureList() = default;
    ~TextureList() { release(); }
    TextureList(const TextureList&) = delete;
    TextureList& operator=(const TextureList&) = delete;

    // Loads the catalogue's textures in order; false at the first that fails
    // (its loader has told `owner`'s user why).
    bool loadCatalogue(HWND owner);

    struct Addition {
        bool allMade = true;                    // no picture was left out
        std::optional<std::uint32_t> firstRow;  // of the first texture made
    };
    // Makes textures of the pictures it has not looked at yet, after those
    // made before. A picture whose texture cannot be made, or that finds the
    // list full, is left out.
    Addition addPictures(const std::vector<AddedPicture>& pictures);

    // Deletes the textures: the catalogue's one by one, then the pictures'
    // at once. Later calls do nothing.
    void release();

    // The catalogue's rows and the pictures made.
    std::uint32_t size() const { return static_cast<std::uint32_t>(textureCount + addedCount); }
    int picturesMade() const { return addedCount; }

    // A row's texture, its name and whether it has alpha of its own. A row
    // past the end is a programmer error: a debug build stops there, a
    // release build answers no texture, an empty name and no alpha.
    GLuint textureAt(std::uint32_t row) const;
    const char* nameAt(std::uint32_t row) const;
    bool hasAlpha(std::uint32_t row) const override;
    GLuint textureName(std::uint32_t row) const override { return textureAt(row); }

private:
    // The tests put textures of their own into catalogue rows.
    friend struct SceneTestAccess;

    GLuint catalogue[textureCount] = {};
    GLuint addedTextures[maxAddedPictures] = {};
    std::string addedNames[maxAddedPictures];
    bool addedHasAlpha[maxAddedPictures] = {};
    int addedCount = 0;    // textures made of the user's pictures
    int picturesSeen = 0;  // pictures of the list looked at, made or not
    bool released = false;
};
