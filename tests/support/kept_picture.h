// A frame a failing test keeps for the reader of its log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `rgb` (width x height, rows from the bottom, as glReadPixels gives
// them) as a PPM picture named after `name` in the tests' temporary folder,
// and gives its path.
std::string keptPicture(const std::string& name, const std::vector<std::uint8_t>& rgb, int width, int height);
