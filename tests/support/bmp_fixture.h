// Writes BMP files byte by byte for the BMP reader's tests and fuzz seeds. Header-only,
// so every test and tool that needs it can include it without a library of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bmp_fixture {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Row padding and gaps are filled with these rather than zeros, so a reader that
// shows them as pixels gets visibly wrong colours.
constexpr std::uint8_t paddingByte = 0xAB;
constexpr std::uint8_t gapByte = 0xCD;

// Everything that goes into a file, field by field, so tests can also write broken ones.
struct BmpRecipe {
    bool withFileHeader = true;
    std::uint32_t infoHeaderSize = 40;  // 12 writes the core header; other sizes write the
                                        // 40-byte fields and zeros up to that size
    std::int32_t width = 1;
    std::int32_t height = 1;  // written as is; rows are in file order either way
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t colourCount = 0;      // the 40-byte header's count of used colours
    std::vector<std::uint32_t> masks;   // written after the info header when not empty
    std::vector<Rgb> palette;           // written exactly as given
    std::uint32_t gapBeforePixels = 0;  // bytes between the colour table and the pixels
    // Pixel values per row in file order: a palette index for up to 8 bits, the 16- or
    // 32-bit word, or 0xRRGGBB for 24 bits. Each row is padded to 4 bytes.
    std::vector<std::vector<std::uint32_t>> rows;
};

inline void appendU16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    appendU16(bytes, value & 0xFFFF);
    appendU16(bytes, value >> 16);
}

// Overwrite little-endian fields of a built file, for damaging it on purpose.
inline void putU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

inline void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    putU16(bytes, offset, value & 0xFFFF);
    putU16(bytes, offset + 2, value >> 16);
}

inline std::vector<std::uint8_t> packRow(unsigned bitCount,
                                         const std::vector<std::uint32_t>& values) {
    std::vector<std::uint8_t> row;
    if (bitCount <= 8) {
        const unsigned pixelsPerByte = 8 / bitCount;
        for (std::size_t i = 0; i < values.size(); i += pixelsPerByte) {
            unsigned byte = 0;
            for (unsigned slot = 0; slot < pixelsPerByte; ++slot) {
                const std::uint32_t value = i + slot < values.size() ? values[i + slot] : 0;
                byte |= (value & ((1u << bitCount) - 1)) << (8 - bitCount * (slot + 1));
            }
            row.push_back(static_cast<std::uint8_t>(byte));
        }
    } else {
        for (const std::uint32_t value : values) {
            if (bitCount == 16) {
                appendU16(row, value);
            } else if (bitCount == 24) {
                row.push_back(static_cast<std::uint8_t>(value));
                row.push_back(static_cast<std::uint8_t>(value >> 8));
                row.push_back(static_cast<std::uint8_t>(value >> 16));
            } else {
                appendU32(row, value);
            }
        }
    }
    while (row.size() % 4 != 0) {
        row.push_back(paddingByte);
    }
    return row;
}

inline std::vector<std::uint8_t> buildBmp(const BmpRecipe& recipe) {
    std::vector<std::uint8_t> pixels;
    for (const auto& row : recipe.rows) {
        const std::vector<std::uint8_t> packed = packRow(recipe.bitCount, row);
        pixels.insert(pixels.end(), packed.begin(), packed.end());
    }

    std::vector<std::uint8_t> info;
    appendU32(info, recipe.infoHeaderSize);
    if (recipe.infoHeaderSize == 12) {
        appendU16(info, static_cast<std::uint32_t>(recipe.width));
        appendU16(info, static_cast<std::uint32_t>(recipe.height));
        appendU16(info, recipe.planes);
        appendU16(info, recipe.bitCount);
    } else {
        appendU32(info, static_cast<std::uint32_t>(recipe.width));
        appendU32(info, static_cast<std::uint32_t>(recipe.height));
        appendU16(info, recipe.planes);
        appendU16(info, recipe.bitCount);
        appendU32(info, recipe.compression);
        appendU32(info, static_cast<std::uint32_t>(pixels.size()));
        appendU32(info, 2835);  // 72 dots per inch, as pixels per metre
        appendU32(info, 2835);
        appendU32(info, recipe.colourCount);
        appendU32(info, 0);
        info.resize(std::max<std::size_t>(info.size(), recipe.infoHeaderSize), 0);
    }
    for (const std::uint32_t mask : recipe.masks) {
        appendU32(info, mask);
    }
    for (const Rgb& colour : recipe.palette) {
        info.push_back(colour.blue);
        info.push_back(colour.green);
        info.push_back(colour.red);
        if (recipe.infoHeaderSize != 12) {
            info.push_back(0);
        }
    }
    info.insert(info.end(), recipe.gapBeforePixels, gapByte);

    std::vector<std::uint8_t> file;
    if (recipe.withFileHeader) {
        const std::size_t headerSize = 14;
        file.push_back('B');
        file.push_back('M');
        appendU32(file, static_cast<std::uint32_t>(headerSize + info.size() + pixels.size()));
        appendU32(file, 0);  // two reserved words
        appendU32(file, static_cast<std::uint32_t>(headerSize + info.size()));
    }
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// A picture as the reader should return it: rows of colours, bottom row first.
using ColourRows = std::vector<std::vector<Rgb>>;

// How recipeForPicture stores a picture.
struct PictureFormat {
    bool withFileHeader = true;
    std::uint32_t infoHeaderSize = 40;
    std::uint16_t bitCount = 24;
    std::vector<std::uint32_t> masks;  // red, green, blue; given means BI_BITFIELDS
    bool topDown = false;              // 40-byte header only: negative height, top row first
    bool fullColourTable = true;       // false: only the used colours, counted in the header
    std::uint32_t gapBeforePixels = 0;
};

// Encodes one channel value under a mask, for pictures whose channels are 0 or 255 or
// otherwise exactly representable in the mask's width.
inline std::uint32_t encodeChannel(std::uint8_t value, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    unsigned shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    const std::uint64_t maximum = mask >> shift;
    return static_cast<std::uint32_t>((value * maximum + 127) / 255) << shift;
}

inline BmpRecipe recipeForPicture(const ColourRows& picture, const PictureFormat& format) {
    BmpRecipe recipe;
    recipe.withFileHeader = format.withFileHeader;
    recipe.infoHeaderSize = format.infoHeaderSize;
    recipe.bitCount = format.bitCount;
    recipe.gapBeforePixels = format.gapBeforePixels;
    recipe.width = picture.empty() ? 0 : static_cast<std::int32_t>(picture.front().size());
    const auto rowCount = static_cast<std::int32_t>(picture.size());
    recipe.height = format.topDown ? -rowCount : rowCount;

    std::vector<std::uint32_t> masks = format.masks;
    if (!masks.empty()) {
        recipe.compression = 3;
        recipe.masks = masks;
    } else if (format.bitCount == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    } else {
        masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }

    if (format.bitCount <= 8) {
        for (const auto& row : picture) {
            for (const Rgb& colour : row) {
                if (std::find(recipe.palette.begin(), recipe.palette.end(), colour) ==
                    recipe.palette.end()) {
                    recipe.palette.push_back(colour);
                }
            }
        }
        if (format.fullColourTable) {
            // Unused entries in a colour no test picture uses.
            recipe.palette.resize(std::size_t{1} << format.bitCount, Rgb{255, 0, 255});
        } else {
            recipe.colourCount = static_cast<std::uint32_t>(recipe.palette.size());
        }
    }

    for (const auto& row : picture) {
        std::vector<std::uint32_t> values;
        for (const Rgb& colour : row) {
            if (format.bitCount <= 8) {
                const auto entry = std::find(recipe.palette.begin(), recipe.palette.end(), colour);
                values.push_back(static_cast<std::uint32_t>(entry - recipe.palette.begin()));
            } else {
                values.push_back(encodeChannel(colour.red, masks[0]) |
                                 encodeChannel(colour.green, masks[1]) |
                                 encodeChannel(colour.blue, masks[2]));
            }
        }
        recipe.rows.push_back(values);
    }
    if (format.topDown) {
        std::reverse(recipe.rows.begin(), recipe.rows.end());
    }
    return recipe;
}

// The RGB bytes the reader should produce for a picture.
inline std::vector<std::uint8_t> pictureBytes(const ColourRows& picture) {
    std::vector<std::uint8_t> bytes;
    for (const auto& row : picture) {
        for (const Rgb& colour : row) {
            bytes.push_back(colour.red);
            bytes.push_back(colour.green);
            bytes.push_back(colour.blue);
        }
    }
    return bytes;
}

}  // namespace bmp_fixture
