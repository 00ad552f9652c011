// One function per picture of the texture catalogue. Each returns a
// textureSide x textureSide picture; the ones meant to repeat over a
// surface tile seamlessly.
#pragma once

#include "image.h"

constexpr int textureSide = 256;
constexpr double pi = 3.14159265358979323846;

// Wood (textures_wood.cpp)
RgbImage makeCeilingPlanks();
RgbImage multiplyWithItself(const RgbImage& image);
RgbImage tileTwice(const RgbImage& image);
RgbImage invertColors(const RgbImage& image);
RgbImage makeQuarterSawnOak();

// Floors (textures_floor.cpp)
RgbImage makeChequeredMarbleFloor();
RgbImage makeGlazedTiles();

// Natural matter (textures_matter.cpp)
RgbImage makeMagma();
RgbImage makeCrunchySnow();
RgbImage makeSmokePuff();
RgbImage makeWispySmoke();

// Lights and sky (textures_sky.cpp)
RgbImage makeRainbow();
RgbImage makeEnvironmentSphere();
RgbImage makeLensFlare();
RgbImage makeFullMoon();
RgbImage makeSun();

// Masks and ramps for blending (textures_masks.cpp)
RgbImage makeRadialAttenuation();
RgbImage makeLinearGradient();
RgbImage makeCircle(Color disc, Color ground);
RgbImage makeCone();
RgbImage makeSquare(Color square, Color ground);
RgbImage makeWhiteOnBlackChequer();
RgbImage makePlanksLightMap();
RgbImage makeSolid(Color color);

// Colourful pattern (textures_pattern.cpp)
RgbImage makeTruchetPattern();
