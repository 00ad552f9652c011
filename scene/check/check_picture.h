// A wrong square's picture: what the driver drew, what the equations
// predict, and their difference enlarged, side by side; where alpha was
// compared, the same of alpha in grey below.
#pragma once

#include "images/picture.h"
#include "scene/check/check_frames.h"
#include "scene/check/square_check.h"

#include <memory>
#include <vector>

// Each difference of a channel is shown this many times brighter.
inline constexpr int differenceGain = 16;

// Nothing where there is no room for it.
std::unique_ptr<Picture> squarePicture(const SquareCheck& check, const CheckFrames& frames,
                                       const std::vector<std::uint8_t>& predicted);
