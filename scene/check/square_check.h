// One square of a check frame judged pixel by pixel: every pixel whose
// centre lies inside the square, its inputs as the frames read them back,
// what the square's equations make of them, and the drawn pixel held against
// that as the inspector holds it.
#pragma once

#include "scene/check/check_frames.h"
#include "scene/equations/agreement.h"
#include "scene/render/renderer.h"

#include <cstdint>
#include <vector>

enum class CheckVerdict { agrees, wrong, notChecked };

// "agrees", "wrong", "not checked".
const char* verdictName(CheckVerdict verdict);

// The frame's pixels of a square: columns and rows from the lower left.
struct PixelBlock {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Red, green, blue and alpha; alpha is compared only where the frame keeps it.
inline constexpr int checkChannels = 4;

struct SquareCheck {
    Square square;
    PixelBlock block;
    std::int64_t pixels = 0;  // checked
    std::int64_t off = 0;     // of them, not within the tolerance
    bool alphaCompared = false;  // the frame keeps alpha, so the pixels' alpha was held against C's
    // Per channel, the largest difference of a pixel from C as stored (C
    // rounded to 8 bits), in 8-bit steps; and the tolerance, in 0-255 steps,
    // that judgeAgreement gives the first pixel where that difference is
    // largest. So largest <= tolerance reads as agreement at that pixel, to
    // within the half step by which C was rounded: the verdict holds the
    // pixel against C unrounded.
    int largest[checkChannels] = {};
    float tolerance[checkChannels] = {};
    CheckVerdict verdict = CheckVerdict::notChecked;
    const char* notCheckedBecause = nullptr;  // why, for a square not checked
};

// The pixels whose centres lie strictly inside `place` in a frame of
// `width` x `height` over the drawing space.
PixelBlock pixelsInside(const SquarePlace& place, std::int32_t width, std::int32_t height);

// Judges `square` in `frames`; writes C, as 8-bit RGBA, into `predicted`
// (the frame's size) over the square's pixels.
SquareCheck checkSquare(const Square& square, const CheckFrames& frames, const TextureNames& textures,
                        const FrameSteps& steps, std::vector<std::uint8_t>& predicted);
