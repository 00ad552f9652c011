// A wrong square's picture: what the driver drew, what the equations
// predict, and their difference enlarged, side by side, each under its label;
// where alpha was compared, the same of alpha in grey below.
#pragma once

#include "images/picture.h"
#include "scene/check/check_frames.h"
#include "scene/check/square_check.h"
#include "text/picture_text.h"

#include <memory>
#include <vector>

// Each difference of a channel is shown this many times brighter.
inline constexpr int differenceGain = 16;

// The panels' labels, left to right.
inline constexpr const char* panelLabels[3] = {"drawn", "predicted", "difference x16"};

// Nothing where there is no room for it. With a font, a strip above the
// panels holds their labels, each centred over its panel, and a panel
// narrower than its label is centred under it; without, the panels alone.
std::unique_ptr<Picture> squarePicture(const SquareCheck& check, const CheckFrames& frames,
                                       const std::vector<std::uint8_t>& predicted, const PictureFont* font = nullptr);
