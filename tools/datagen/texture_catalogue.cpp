#include "texture_catalogue.h"

#include "texture_generators.h"

std::vector<CatalogueEntry> buildTextureCatalogue() {
    const Color black{0.0, 0.0, 0.0};
    const Color white{1.0, 1.0, 1.0};
    const RgbImage planks = makeCeilingPlanks();

    std::vector<CatalogueEntry> catalogue;
    catalogue.push_back({"data/povala.jpg", planks});
    catalogue.push_back({"data/povala_multy.jpg", multiplyWithItself(planks)});
    catalogue.push_back({"data/povala_2x.jpg", tileTwice(planks)});
    catalogue.push_back({"data/povala_inv.jpg", invertColors(planks)});
    catalogue.push_back({"data/b_pv_v1a.jpg", makeChequeredMarbleFloor()});
    catalogue.push_back({"data/carrelage3.jpg", makeGlazedTiles()});
    catalogue.push_back({"data/magma_tirc.jpg", makeMagma()});
    catalogue.push_back({"data/oakqrtrt.jpg", makeQuarterSawnOak()});
    catalogue.push_back({"data/rainbow.jpg", makeRainbow()});
    catalogue.push_back({"data/smokeprtl2.jpg", makeSmokePuff()});
    catalogue.push_back({"data/snowcrun.jpg", makeCrunchySnow()});
    catalogue.push_back({"data/alpha/att01.jpg", makeRadialAttenuation()});
    catalogue.push_back({"data/alpha/deg5.jpg", makeLinearGradient()});
    catalogue.push_back({"data/alpha/env2.jpg", makeEnvironmentSphere()});
    catalogue.push_back({"data/alpha/flare.jpg", makeLensFlare()});
    catalogue.push_back({"data/alpha/fullmoon1alpha.jpg", makeFullMoon()});
    catalogue.push_back({"data/alpha/my_kruh_b_w.jpg", makeCircle(black, white)});
    catalogue.push_back({"data/alpha/my_kruh_w_b.jpg", makeCircle(white, black)});
    catalogue.push_back({"data/alpha/my_kuzel_b_w.jpg", makeCone()});
    catalogue.push_back({"data/alpha/my_stvorec_b_w.jpg", makeSquare(black, white)});
    catalogue.push_back({"data/alpha/my_stvorec_w_b.jpg", makeSquare(white, black)});
    catalogue.push_back({"data/alpha/my_w_b.jpg", makeWhiteOnBlackChequer()});
    catalogue.push_back({"data/alpha/povalaLightMap.jpg", makePlanksLightMap()});
    catalogue.push_back({"data/alpha/smokeprtl3.jpg", makeWispySmoke()});
    catalogue.push_back({"data/alpha/sun1.jpg", makeSun()});
    catalogue.push_back({"data/alpha/tex30.jpg", makeTruchetPattern()});
    catalogue.push_back({"data/alpha/black.jpg", makeSolid(black)});
    catalogue.push_back({"data/alpha/white.jpg", makeSolid(white)});
    return catalogue;
}
