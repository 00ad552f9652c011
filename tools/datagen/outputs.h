// The three groups of data files, each written below the output root.
#pragma once

#include <filesystem>

// data/*.jpg and data/alpha/*.jpg, each read back and checked.
void writeTextureCatalogue(const std::filesystem::path& root);

// data/font.bmp
void writeFontAtlas(const std::filesystem::path& root);

// res/layerfold.ico, res/icon_rgba.inc and res/layerfold.png
void writeIconFiles(const std::filesystem::path& root);
