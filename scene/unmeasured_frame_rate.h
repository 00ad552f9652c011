// The frame rate the HUD shows for a frame with no time to measure: a
// rendered frame has no previous one, and a clock that stood still between
// two frames (a millisecond clock within one tick, a browser's virtual
// clock) measured none. A fixed figure keeps such frames reproducible; the
// colour step still follows the rate measured, which no time makes zero.
#pragma once

inline constexpr float unmeasuredFrameRate = 60.0f;
