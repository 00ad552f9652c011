// The check's own RGBA pictures, made here rather than read, so that every
// driver is checked on the same alpha: smooth colour under rings of alpha
// that reach 0 and 1, and blocks of colour under an alpha ramp.
#pragma once

#include "images/added_picture.h"

#include <vector>

std::vector<AddedPicture> checkPictures();
