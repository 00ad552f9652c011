#include "scene/check/read_back_check.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The textures clamp to a black border (GL_CLAMP), which a square's pixels
// within half a texel of its edge mix in: the pixels held against the texel
// keep a texel's width and one more from the edges.
constexpr int knownSide = 256;

struct KnownTexel {
    const char* name;
    std::uint8_t rgba[4];
    int channels;
};

// Alpha unlike each colour channel, so that alpha read as colour shows; one
// RGB picture, as the catalogue's are.
const KnownTexel knownTexels[] = {
    {"check: known texel, orange", {224, 64, 32, 96}, 4},
    {"check: known texel, sky", {48, 176, 240, 200}, 4},
    {"check: known texel, lime", {128, 255, 16, 255}, 3},
};

// Unlike white and unlike each other, so that a texel multiplied by the
// colour shows.
const std::uint8_t knownColours[][4] = {{153, 102, 204, 128}, {204, 153, 51, 90}, {102, 204, 153, 230}};

struct KnownSquare {
    int texel[2];  // rows of knownTexels; -1: the unit is off (a preview)
    int colour;    // a row of knownColours
    SquarePlace place;
};

// Each picture on each unit, and a preview, which the renderers draw
// otherwise; large, so that the smallest frame still has pixels inside them.
const KnownSquare knownSquares[] = {
    {{0, 1}, 0, {20, 20, 150}},
    {{1, 2}, 1, {200, 20, 150}},
    {{2, 0}, 2, {380, 20, 150}},
    {{1, -1}, 2, {560, 20, 150}},
};

Colour colourOf(const std::uint8_t* bytes) {
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

void makeKnownSquares(std::uint32_t firstKnownRow, ViewSquares& squares) {
    squares.count = 0;
    for (const KnownSquare& known : knownSquares) {
        SquareValue value;
        for (int unit = 0; unit < 2; ++unit) {
            if (known.texel[unit] < 0) {
                continue;
            }
            value.unit[unit].on = true;
            value.unit[unit].texture = firstKnownRow + static_cast<std::uint32_t>(known.texel[unit]);
            value.unit[unit].mode = textureModeIndex(GL_MODULATE);
        }
        value.primary = colourOf(knownColours[known.colour]);
        ViewSquare identity;
        identity.place = known.place;
        squares.add(identity, value);
    }
}

// The block less the pixels that may mix in the border.
PixelBlock innerPixels(PixelBlock block) {
    const std::int32_t margin = 1 + std::max(block.width, block.height) / knownSide;
    if (block.width <= margin * 2 || block.height <= margin * 2) {
        return {};
    }
    return {block.x + margin, block.y + margin, block.width - margin * 2, block.height - margin * 2};
}

// Holds `channels` bytes read back against those expected, in `row`.
void holdPixel(const std::uint8_t* read, const std::uint8_t* expected, int channels, const float* steps,
               ReadBackRow& row) {
    bool within = true;
    for (int part = 0; part < channels; ++part) {
        row.largest = std::max(row.largest, std::abs(read[part] - expected[part]));
        within = within && withinTolerance(expected[part] / 255.0f, read[part] / 255.0f, steps[part]);
    }
    ++row.pixels;
    row.off += within ? 0 : 1;
}

// Over each known square's pixels, its inputs as read held against those drawn.
void holdSquares(const CheckFrames& frames, bool alphaShown, const FrameSteps& steps, ReadBackChecks& checks) {
    const float colourSteps[3] = {steps.red, steps.green, steps.blue};
    for (const KnownSquare& known : knownSquares) {
        const PixelBlock block = innerPixels(pixelsInside(known.place, frames.width, frames.height));
        for (std::int32_t y = block.y; y < block.y + block.height; ++y) {
            for (std::int32_t x = block.x; x < block.x + block.width; ++x) {
                holdPixel(CheckFrames::pixel(frames.primary, frames.width, x, y), knownColours[known.colour], 3,
                          colourSteps, checks.row(ReadBackPath::primaryColour));
                for (int unit = 0; unit < 2; ++unit) {
                    if (known.texel[unit] < 0) {
                        continue;
                    }
                    const KnownTexel& texel = knownTexels[known.texel[unit]];
                    holdPixel(CheckFrames::pixel(frames.texel[unit], frames.width, x, y), texel.rgba, 3, colourSteps,
                              checks.row(ReadBackPath::texel));
                    if (alphaShown && texel.channels == 4) {
                        // The alpha is shown as red.
                        holdPixel(CheckFrames::pixel(frames.texelAlpha[unit], frames.width, x, y), texel.rgba + 3, 1,
                                  colourSteps, checks.row(ReadBackPath::texelAlpha));
                    }
                }
            }
        }
    }
}

}  // namespace

std::vector<AddedPicture> knownTexelPictures() {
    std::vector<AddedPicture> pictures;
    for (const KnownTexel& known : knownTexels) {
        auto picture = std::make_unique<Picture>();
        picture->width = knownSide;
        picture->height = knownSide;
        picture->channels = known.channels;
        picture->rowBytes = knownSide * known.channels;
        const std::size_t bytes = static_cast<std::size_t>(picture->rowBytes) * knownSide;
        picture->pixels = std::make_unique<std::uint8_t[]>(bytes);
        for (std::size_t at = 0; at < bytes; at += static_cast<std::size_t>(known.channels)) {
            std::copy(known.rgba, known.rgba + known.channels, picture->pixels.get() + at);
        }
        pictures.push_back({known.name, std::move(picture)});
    }
    return pictures;
}

ReadBackChecks verifyReadBacks(Renderer& renderer, RendererKind kind, const TextureNames& textures,
                               std::uint32_t firstKnownRow, bool alphaShown, const FrameSteps& steps,
                               CheckFrames& frames) {
    makeKnownSquares(firstKnownRow, frames.squares);
    drawCheckFrames(renderer, {&renderer, &renderer, &renderer}, SquarePlacing::eachFromOrigin, textures, alphaShown,
                    frames);
    ReadBackChecks checks;
    checks.renderer = kind;
    holdSquares(frames, alphaShown, steps, checks);
    for (ReadBackRow& row : checks.rows) {
        if (row.pixels == 0) {
            row.notCheckedBecause = "no pixel of the frame lies inside its squares";
        } else {
            row.verdict = row.off == 0 ? CheckVerdict::agrees : CheckVerdict::wrong;
        }
    }
    if (!alphaShown) {
        checks.row(ReadBackPath::texelAlpha).notCheckedBecause =
            "no GL_ARB_texture_env_combine to show a texel's alpha";
    }
    return checks;
}
