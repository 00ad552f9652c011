// The pictures the user added, dropped on the window or named on the command
// line: kept decoded and scaled, so that every new scene (F1 builds one) can
// make its textures of them without reading the files again.
#pragma once

#include "images/picture.h"

#include <memory>
#include <string>

inline constexpr int maxAddedPictures = 64;

struct AddedPicture {
    std::string name;  // the file's name as the user gave it, UTF-8
    std::unique_ptr<Picture> picture;
};
