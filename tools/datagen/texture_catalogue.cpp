/*
 * Builds every catalogue picture in memory and pairs it with its path below data/. Pictures and
 * file names live in two separate arrays joined only by index, so their order must agree. The
 * compiler catches a wrong number of pictures, but two swapped ones would compile and be stored
 * under each other's names.
 */
#include "texture_catalogue.h"

#include "texture_generators.h"

#include "images/texture_catalogue.h"

#include <array>
#include <string>

std::vector<CatalogueEntry> buildTextureCatalogue() {
    const Color black{0.0, 0.0, 0.0};
    const Color white{1.0, 1.0, 1.0};
    // Kept in a variable because three more entries are derived from it; all four therefore show
    // the same boards.
    const RgbImage planks = makeCeilingPlanks();

    // In the order of the program's catalogue, which names them; RgbImage has
    // no default, so a picture too few or too many does not compile.
    const std::array<RgbImage, textureCount> pictures = {
        planks,
        multiplyWithItself(planks),
        tileTwice(planks),
        invertColors(planks),
        makeChequeredMarbleFloor(),
        makeGlazedTiles(),
        makeMagma(),
        makeQuarterSawnOak(),
        makeRainbow(),
        makeSmokePuff(),
        makeCrunchySnow(),
        makeRadialAttenuation(),
        makeLinearGradient(),
        makeEnvironmentSphere(),
        makeLensFlare(),
        makeFullMoon(),
        makeCircle(black, white),
        makeCircle(white, black),
        makeCone(),
        makeSquare(black, white),
        makeSquare(white, black),
        makeWhiteOnBlackChequer(),
        makePlanksLightMap(),
        makeWispySmoke(),
        makeSun(),
        makeTruchetPattern(),
        makeSolid(black),
        makeSolid(white),
    };

    std::vector<CatalogueEntry> catalogue;
    // Both arrays are read with the same index, which textureCount keeps within the bounds of
    // pictures.
    for (int index = 0; index < textureCount; ++index) {
        catalogue.push_back({std::string("data/") + textureCatalogue[index], pictures[index]});
    }
    return catalogue;
}
