/*
 * Computes two square RGBA pictures by formula, with no input, so each run gets the same bytes.
 * checkPictures goes through a table and lets each row's maker function fill a new buffer pixel by
 * pixel. The table's order is the order of the returned list, and the RGBA runs pick their
 * pictures from it by position, 0 and 1.
 */
#include "scene/check/check_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The makers rely on 256: x and y then fit a byte without wrapping, and 32-pixel blocks form an 8
// by 8 grid.
constexpr int pictureSide = 256;

using PixelMaker = void (*)(int x, int y, std::uint8_t* rgba);

// Clamped before the cast, because converting a double outside the byte's range is undefined;
// rings passes values from -72 to 328.
std::uint8_t byteOf(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

void rings(int x, int y, std::uint8_t* rgba) {
    const double distance = std::hypot(x - 128.0, y - 128.0);
    rgba[0] = static_cast<std::uint8_t>(x);
    rgba[1] = static_cast<std::uint8_t>(y);
    rgba[2] = static_cast<std::uint8_t>(255 - (x + y) / 2);
    // Wider than 0..255, so whole rings are transparent and others opaque.
    rgba[3] = byteOf(128.0 + 200.0 * std::sin(distance / 9.0));
}

void blocks(int x, int y, std::uint8_t* rgba) {
    // A fixed scramble of the block's place, so neighbouring blocks differ.
    const unsigned block = static_cast<unsigned>((x / 32) * 8 + y / 32) * 2654435761u;
    rgba[0] = static_cast<std::uint8_t>(block >> 24);
    rgba[1] = static_cast<std::uint8_t>(block >> 16);
    // Setting bit 0x20 keeps blue at 32 or more, so block 0, whose product is 0, comes out as 0,
    // 0, 32 and not black.
    rgba[2] = static_cast<std::uint8_t>((block >> 8) | 0x20u);
    rgba[3] = static_cast<std::uint8_t>(x);
}

struct CheckPicture {
    const char* name;
    PixelMaker make;
};

const CheckPicture pictureRows[] = {
    {"check: rings of alpha", rings},
    {"check: alpha ramp", blocks},
};

}  // namespace

std::vector<AddedPicture> checkPictures() {
    std::vector<AddedPicture> pictures;
    for (const CheckPicture& row : pictureRows) {
        auto picture = std::make_unique<Picture>();
        picture->width = pictureSide;
        picture->height = pictureSide;
        picture->channels = 4;
        picture->rowBytes = pictureSide * 4;
        picture->pixels = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(picture->rowBytes) * pictureSide);
        for (int y = 0; y < pictureSide; ++y) {
            for (int x = 0; x < pictureSide; ++x) {
                row.make(x, y, picture->pixels.get() + y * picture->rowBytes + x * 4);
            }
        }
        pictures.push_back({row.name, std::move(picture)});
    }
    return pictures;
}
