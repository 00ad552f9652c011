/*
 * Judges a square by working out each pixel inside it again from the inputs read back, and holding
 * the result against the pixel drawn. pixelsInside picks the pixels, PixelReader turns the frames'
 * bytes into the equations' inputs, and checkSquare runs evaluateSquare on them, writes what it
 * predicts and notes the largest differences. The frames must already be drawn and read back, and
 * `predicted` must hold four bytes for every pixel of the frame.
 */
#include "scene/check/square_check.h"

#include "scene/equations/square_equations.h"
#include "scene/pointer_place.h"
#include "text/drawing_space.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The run of pixels along one side whose centres lie strictly inside [low, low + side].
void inside(int low, int side, std::int32_t framePixels, double drawingSide, std::int32_t& first,
            std::int32_t& count) {
    first = 0;
    count = 0;
    for (std::int32_t pixel = 0; pixel < framePixels; ++pixel) {
        const double centre = pixelCentre(pixel, framePixels, drawingSide);
        // Strict on both sides, so a pixel centred on an edge is left out: with low 20 and side
        // 150, a centre at 20.5 counts, one at 20 or 170 does not.
        if (centre > low && centre < low + side) {
            first = count == 0 ? pixel : first;
            ++count;
        }
    }
}

float channel(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

// Clamps before the cast, as a float outside the byte's range has no defined conversion. 0.5 gives
// 127.5 and is rounded to 128; 1.2 gives 255.
std::uint8_t stored(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A square's inputs and drawn pixel at a pixel of the frames, as read back.
struct PixelReader {
    // The members are references, hasAlpha to a local array of checkSquare, so a reader must not
    // outlive that call.
    const CheckFrames& frames;
    const SquareValue& value;
    const bool (&hasAlpha)[2];
    const FrameSteps& steps;

    SquareInputs inputsAt(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* primary = CheckFrames::pixel(frames.primary, frames.width, x, y);
        SquareInputs inputs;
        inputs.fragment = {channel(primary[0]), channel(primary[1]), channel(primary[2])};
        // Lit, the colour's alpha is the material's diffuse alpha, 1; a frame
        // with alpha shows what the pipeline had.
        takeFragmentAlpha(inputs, value.lit ? 1.0f : value.primary.alpha, channel(primary[3]), steps);
        for (int unit = 0; unit < 2; ++unit) {
            if (!value.unit[unit].on) {
                continue;
            }
            const std::uint8_t* texel = CheckFrames::pixel(frames.texel[unit], frames.width, x, y);
            Texel& input = inputs.texel[unit];
            // A texture without alpha counts as opaque, and the last field tells the equations
            // that it has none.
            input = {channel(texel[0]), channel(texel[1]), channel(texel[2]), 1.0f, hasAlpha[unit]};
            if (hasAlpha[unit]) {
                // The alpha was drawn as red, hence channel 0. checkSquare has returned by now if
                // this frame is empty.
                input.alpha = channel(CheckFrames::pixel(frames.texelAlpha[unit], frames.width, x, y)[0]);
            }
        }
        return inputs;
    }

    Texel pixelAt(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* drawn = CheckFrames::pixel(frames.drawn, frames.width, x, y);
        // Where the frame keeps no alpha, its fourth byte says nothing of the square, so 1 stands
        // in for it.
        return {channel(drawn[0]), channel(drawn[1]), channel(drawn[2]), steps.keepsAlpha ? channel(drawn[3]) : 1.0f};
    }
};

}  // namespace

const char* verdictName(CheckVerdict verdict) {
    switch (verdict) {
    case CheckVerdict::agrees: return "agrees";
    case CheckVerdict::wrong: return "wrong";
    case CheckVerdict::notChecked: break;
    }
    return "not checked";
}

// The two sides are worked out apart, so a block may have a width and no height; callers have to
// test both.
PixelBlock pixelsInside(const SquarePlace& place, std::int32_t width, std::int32_t height) {
    PixelBlock block;
    inside(place.x, place.side, width, drawingWidth, block.x, block.width);
    inside(place.y, place.side, height, drawingHeight, block.y, block.height);
    return block;
}

SquareCheck checkSquare(const Square& square, const CheckFrames& frames, const TextureNames& textures,
                        const FrameSteps& steps, std::vector<std::uint8_t>& predicted) {
    SquareCheck check;
    check.square = square;
    check.block = pixelsInside(square.identity.place, frames.width, frames.height);
    const SquareValue& value = square.value;
    bool hasAlpha[2] = {};
    for (int unit = 0; unit < 2; ++unit) {
        // The texture is looked up only for a unit that is on; for one that is off it has no
        // meaning.
        hasAlpha[unit] = value.unit[unit].on && textures.hasAlpha(value.unit[unit].texture);
        if (hasAlpha[unit] && frames.texelAlpha[unit].empty()) {
            check.notCheckedBecause = "no GL_ARB_texture_env_combine to read its texture's alpha back";
            return check;
        }
    }
    // Must come before the judging below, which would otherwise take pixel (0, 0) for one of the
    // square's.
    if (check.block.width == 0 || check.block.height == 0) {
        check.notCheckedBecause = "no pixel of the frame lies inside it";
        return check;
    }
    check.alphaCompared = steps.keepsAlpha;
    const int compared = steps.keepsAlpha ? checkChannels : 3;
    const PixelReader reader{frames, value, hasAlpha, steps};
    // Where each channel's difference is largest, for its tolerance.
    std::int32_t largestAt[checkChannels][2] = {};
    for (int part = 0; part < compared; ++part) {
        // Below any real difference, so that the first pixel sets largestAt even when it matches
        // exactly. From 0, a square without differences would get its tolerance from pixel (0, 0).
        check.largest[part] = -1;
    }
    const std::int32_t width = frames.width;
    for (std::int32_t y = check.block.y; y < check.block.y + check.block.height; ++y) {
        for (std::int32_t x = check.block.x; x < check.block.x + check.block.width; ++x) {
            const SquareInputs inputs = reader.inputsAt(x, y);
            const std::uint8_t* drawn = CheckFrames::pixel(frames.drawn, width, x, y);
            SquareResult worked;
            // The count of pixels off comes from this judgement on the unrounded values, not from
            // the byte differences below, which are for the report. It also fills `worked`.
            if (!pixelAgrees(evaluateSquare, value, inputs, reader.pixelAt(x, y), steps, worked)) {
                ++check.off;
            }
            // Rows follow each other without gaps: in a frame 640 wide, x 10 and y 2 start at byte
            // (2 * 640 + 10) * 4 = 5160.
            std::uint8_t* out = predicted.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const float result[4] = {worked.final.red, worked.final.green, worked.final.blue, worked.final.alpha};
            for (int part = 0; part < 4; ++part) {
                out[part] = stored(result[part]);
            }
            for (int part = 0; part < compared; ++part) {
                const int difference = std::abs(drawn[part] - out[part]);
                // Of equal differences the first pixel met is kept.
                if (difference > check.largest[part]) {
                    check.largest[part] = difference;
                    largestAt[part][0] = x;
                    largestAt[part][1] = y;
                }
            }
            ++check.pixels;
        }
    }
    // A full judgement at each of those pixels: cheap beside the loop.
    for (int part = 0; part < compared; ++part) {
        // Each channel has its own pixel, as red may be furthest off at one place and blue at
        // another.
        const std::int32_t x = largestAt[part][0];
        const std::int32_t y = largestAt[part][1];
        const Agreement agreement =
            judgeAgreement(evaluateSquare, value, reader.inputsAt(x, y), reader.pixelAt(x, y), steps);
        const float tolerance[4] = {agreement.tolerance.red, agreement.tolerance.green, agreement.tolerance.blue,
                                    agreement.tolerance.alpha};
        // From the 0 to 1 scale to 8-bit steps, the unit of `largest`: 0.01 becomes 2.55.
        check.tolerance[part] = tolerance[part] * 255.0f;
    }
    check.verdict = check.off == 0 ? CheckVerdict::agrees : CheckVerdict::wrong;
    return check;
}
