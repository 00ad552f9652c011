// layerfold_datagen <output-root>: writes every data file of Layerfold
// (textures, font atlas, icon) below the given folder.
#include "outputs.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: layerfold_datagen <output-root>\n"
                     "writes <output-root>/data/... and <output-root>/res/...\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        writeTextureCatalogue(root);
        writeFontAtlas(root);
        writeIconFiles(root);
    } catch (const std::exception& error) {
        std::cerr << "layerfold_datagen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
