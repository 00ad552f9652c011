// F12: the frame, as drawn, saved as a PNG under the user's pictures folder,
// and a notice of where it went or why not. The notice is drawn after the
// frame is read, so the picture never holds it.
#pragma once

#include "scene/language.h"
#include "scene/output/notice.h"

#include <cstdint>

// Saves the frame's width x height pixels from the lower-left corner of the
// buffer being read, and shows in `notice` where they went (or why not).
void saveScreenshot(std::int32_t width, std::int32_t height, Language language, Notice& notice);
