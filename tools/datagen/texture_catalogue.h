// Every picture of the texture catalogue with the path it is stored under.
#pragma once

#include "image.h"

#include <string>
#include <vector>

struct CatalogueEntry {
    std::string relativePath;
    RgbImage image;
};

std::vector<CatalogueEntry> buildTextureCatalogue();
