// The smaller mipmap levels of a picture, made on the CPU as Mesa's
// gluBuild2DMipmaps makes them, for drivers without GLU (WebGL). No GL.
#pragma once

#include "images/decode_result.h"

#include <cstdint>

// True when both sides are powers of two: the pictures the levels are made of.
bool hasPowerOfTwoSides(const Picture& picture);

// The next level down: each side halved, a side of 1 kept. Where both sides
// halve, a pixel is its 2x2 block's average rounded to nearest; where one side
// is 1, its pair's average rounded down: so GLU's levels measure. Every
// channel, alpha too, is averaged alone. `picture` has power-of-two sides and
// is larger than 1x1. Fails only for lack of memory.
PictureResult halvedPicture(const Picture& picture);
