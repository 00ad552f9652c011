/*
 * Turns the bytes of a BMP, with or without its file header, into tightly packed RGB rows stored
 * bottom row first, or returns a reason for failing. Control goes from header checks to locating
 * the masks, colour table and pixels, and only then to allocation and conversion. The layout
 * filled in by the first half is the only thing the second half reads, and its pointers point into
 * the caller's bytes, so those must outlive the conversion. The row converters check no bounds
 * themselves and rely on the checks made before them. A failure's reason can afterwards be turned
 * into the text of a message box.
 */
#include "images/bmp_decoder.h"

#include "platform/reasons.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr std::uint64_t fileHeaderSize = 14;
constexpr std::uint64_t fileHeaderBitOffsetField = 10;
constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t compressionRgb = 0;
constexpr std::uint32_t compressionBitfields = 3;
constexpr std::uint64_t bitfieldMasksSize = 12;
constexpr std::int64_t maxDimension = 16384;
// Limits the converted picture at 3 bytes a pixel, not the file: 16384 x 5461 gives 268,419,072
// bytes and passes, while one row more exceeds 268,435,456.
constexpr std::int64_t maxPixelBytes = 256LL * 1024 * 1024;

std::uint16_t readU16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Each byte is widened before its shift, since a byte of 128 or more shifted by 24 would overflow
// a signed int. Assembling byte by byte also makes unaligned addresses and the machine's byte
// order irrelevant.
std::uint32_t readU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// One colour channel of a 16- or 32-bit pixel, selected by a bit mask.
class ChannelMask {
public:
    explicit ChannelMask(std::uint32_t mask) : mask_(mask) {
        if (mask_ != 0) {
            // Ends because the mask has at least one set bit; the shift then brings its lowest set
            // bit down to bit 0.
            while (((mask_ >> shift_) & 1u) == 0) {
                ++shift_;
            }
            maximum_ = mask_ >> shift_;
        }
    }

    // Scales the masked value so the mask's full value becomes 255.
    std::uint8_t extract(std::uint32_t pixel) const {
        // An empty mask gives a channel of 0, and this return also keeps the division below from
        // dividing by zero.
        if (mask_ == 0) {
            return 0;
        }
        const std::uint64_t value = (pixel & mask_) >> shift_;
        // Adding half the maximum rounds to nearest. With mask 0x7C00 the shift is 10 and the
        // maximum 31, so a value of 16 becomes (4080 + 15) / 31 = 132, and 31 becomes 255. The
        // 64-bit value leaves room for the product even when the mask covers all 32 bits.
        return static_cast<std::uint8_t>((value * 255 + maximum_ / 2) / maximum_);
    }

private:
    std::uint32_t mask_;
    int shift_ = 0;
    std::uint64_t maximum_ = 0;
};

struct ChannelMasks {
    ChannelMask red;
    ChannelMask green;
    ChannelMask blue;
};

// What the headers say about the picture, after checking it lies inside the data.
struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // always positive
    bool topDown = false;
    unsigned bitCount = 0;
    // Bytes from one file row to the next, padding included.
    std::uint64_t rowStride = 0;
    const std::uint8_t* pixelData = nullptr;
    // Entries are stored blue, green, red, with a fourth unused byte when the entry size is 4.
    const std::uint8_t* colourTable = nullptr;
    std::uint64_t colourEntrySize = 0;
    std::uint64_t usableColours = 0;  // palette indexes from here on map to black
    // The masks stay 0 for palette and 24-bit pictures, whose converters do not use them.
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

// The fields of either info header, widened so that no later arithmetic overflows.
struct InfoHeader {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t signedHeight = 0;  // negative: top-down rows
    unsigned planes = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = compressionRgb;
    std::uint32_t colourCount = 0;  // 0: the full table for palette pictures
};

// `info` holds at least `size` bytes, and `size` is one of the two known sizes.
InfoHeader parseInfoHeader(const std::uint8_t* info, std::uint32_t size) {
    InfoHeader header;
    header.size = size;
    // The short header has 16-bit unsigned dimensions, so its rows always run bottom-up, and it
    // has no compression or colour count fields; those keep their defaults.
    if (size == coreHeaderSize) {
        header.width = readU16(info + 4);
        header.signedHeight = readU16(info + 6);
        header.planes = readU16(info + 8);
        header.bitCount = readU16(info + 10);
    } else {
        // The cast to a signed 32-bit value comes before the widening, so that a stored negative
        // height stays negative instead of becoming a huge positive one.
        header.width = static_cast<std::int32_t>(readU32(info + 4));
        header.signedHeight = static_cast<std::int32_t>(readU32(info + 8));
        header.planes = readU16(info + 12);
        header.bitCount = readU16(info + 14);
        header.compression = readU32(info + 16);
        header.colourCount = readU32(info + 32);
    }
    return header;
}

bool isSupportedBitCount(unsigned bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// Checks what the header describes, before anything is located or allocated for it.
Result<void> checkInfoHeader(const InfoHeader& header) {
    const bool compressionSupported =
        header.compression == compressionRgb ||
        (header.compression == compressionBitfields &&
         (header.bitCount == 16 || header.bitCount == 32));
    if (header.planes != 1 || !isSupportedBitCount(header.bitCount) || !compressionSupported ||
        header.width <= 0 || header.signedHeight == 0) {
        return reason::corruptBmp;
    }
    // Negating in 64 bits also works for the lowest 32-bit height, which has no positive 32-bit
    // counterpart.
    const std::int64_t height =
        header.signedHeight < 0 ? -header.signedHeight : header.signedHeight;
    // The sides are tested before the product, so the multiplication only sees factors of at most
    // 16384.
    if (header.width > maxDimension || height > maxDimension ||
        header.width * height * 3 > maxPixelBytes) {
        return reason::tooLarge;
    }
    return {};
}

void setChannelMasks(BmpLayout& layout, std::uint32_t red, std::uint32_t green,
                     std::uint32_t blue) {
    layout.redMask = red;
    layout.greenMask = green;
    layout.blueMask = blue;
}

// Finds the masks, the colour table and the pixels of a checked header, all inside the
// data. `cursor` is where the info header ends.
Result<void> locateData(const std::uint8_t* data, std::uint64_t size, bool hasFileHeader,
                        const InfoHeader& header, std::uint64_t cursor, BmpLayout& layout) {
    if (header.compression == compressionBitfields) {
        if (cursor + bitfieldMasksSize > size) {
            return reason::corruptBmp;
        }
        setChannelMasks(layout, readU32(data + cursor), readU32(data + cursor + 4),
                        readU32(data + cursor + 8));
        // The colour table starts after the masks, so without this step the masks would be read as
        // its first entries.
        cursor += bitfieldMasksSize;
    } else if (header.bitCount == 16) {
        // Without masks in the file, 16-bit pixels are taken as five bits a channel, with the top
        // bit ignored.
        setChannelMasks(layout, 0x7C00, 0x03E0, 0x001F);
    } else if (header.bitCount == 32) {
        setChannelMasks(layout, 0x00FF0000, 0x0000FF00, 0x000000FF);
    }

    // A direct-colour picture may carry a colour table too (40-byte header only); it is
    // stepped over, never used.
    const std::uint64_t indexRange = header.bitCount <= 8 ? (1u << header.bitCount) : 0;
    std::uint64_t colourCount = header.colourCount;
    if (header.size == coreHeaderSize || (indexRange != 0 && header.colourCount == 0)) {
        colourCount = indexRange;
    }
    layout.colourEntrySize = header.size == coreHeaderSize ? 3 : 4;
    // A colour count near the 32-bit limit times 4 still fits in 64 bits, so an absurd count fails
    // the comparison below instead of wrapping past it.
    const std::uint64_t colourTableEnd = cursor + colourCount * layout.colourEntrySize;
    if (colourTableEnd > size) {
        return reason::corruptBmp;
    }
    layout.colourTable = data + cursor;
    // Caps at both ends: a table longer than the index range has entries no pixel can reach, and a
    // shorter one leaves indexes without an entry.
    layout.usableColours = std::min(colourCount, indexRange);

    // Without a file header there is no stored offset, so the pixels must follow the colour table
    // directly.
    std::uint64_t pixelStart = colourTableEnd;
    if (hasFileHeader) {
        pixelStart = readU32(data + fileHeaderBitOffsetField);
        // Pixels overlapping the headers or the colour table mean a corrupt offset.
        if (pixelStart < colourTableEnd) {
            return reason::corruptBmp;
        }
    }
    const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.width) * layout.bitCount;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    layout.rowStride = (rowBits + 31) / 32 * 4;
    const std::uint64_t pixelBytes = layout.rowStride * static_cast<std::uint64_t>(layout.height);
    // The start is tested first because the unsigned subtraction would wrap if it lay beyond the
    // end.
    if (pixelStart > size || pixelBytes > size - pixelStart) {
        return reason::corruptBmp;
    }
    layout.pixelData = data + pixelStart;
    return {};
}

Result<void> readLayout(const std::uint8_t* data, std::uint64_t size, BmpLayout& layout) {
    if (data == nullptr || size == 0) {
        return reason::truncated;
    }
    // Bare data starts with its header size, 12 or 40, whose first byte cannot be taken for the
    // letter B.
    const bool hasFileHeader = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const std::uint64_t infoStart = hasFileHeader ? fileHeaderSize : 0;
    if (size < infoStart + 4) {
        return reason::truncated;
    }
    const std::uint32_t headerSize = readU32(data + infoStart);
    if (headerSize != coreHeaderSize && headerSize != infoHeaderSize) {
        return reason::unsupportedBmp;
    }
    // Establishes what parseInfoHeader requires: the complete header lies within the data.
    if (size < infoStart + headerSize) {
        return reason::truncated;
    }

    const InfoHeader header = parseInfoHeader(data + infoStart, headerSize);
    Result<void> checked = checkInfoHeader(header);
    if (!checked) {
        return checked;
    }
    // These fields must be set before locateData, which computes the row stride and the pixel size
    // from them.
    layout.width = header.width;
    layout.topDown = header.signedHeight < 0;
    layout.height = layout.topDown ? -header.signedHeight : header.signedHeight;
    layout.bitCount = header.bitCount;
    return locateData(data, size, hasFileHeader, header, infoStart + headerSize, layout);
}

void convertPaletteRow(const BmpLayout& layout, const std::uint8_t* row, std::uint8_t* out) {
    const unsigned bitsPerPixel = layout.bitCount;
    const unsigned pixelsPerByte = 8 / bitsPerPixel;
    const unsigned indexMask = (1u << bitsPerPixel) - 1;
    for (std::int64_t x = 0; x < layout.width; ++x, out += 3) {
        const std::uint8_t byte = row[x / pixelsPerByte];
        // High bits hold the leftmost pixel.
        const unsigned shift = 8 - bitsPerPixel * (1 + static_cast<unsigned>(x % pixelsPerByte));
        const unsigned index = (byte >> shift) & indexMask;
        // Also keeps the lookup inside the table: with 16 colours in an 8-bit picture, index 200
        // gives black and reads no entry.
        if (index >= layout.usableColours) {
            out[0] = out[1] = out[2] = 0;
            continue;
        }
        const std::uint8_t* entry = layout.colourTable + index * layout.colourEntrySize;
        out[0] = entry[2];
        out[1] = entry[1];
        out[2] = entry[0];
    }
}

void convertBgrRow(const BmpLayout& layout, const std::uint8_t* row, std::uint8_t* out) {
    for (std::int64_t x = 0; x < layout.width; ++x, row += 3, out += 3) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
    }
}

void convertMaskedRow(const BmpLayout& layout, const ChannelMasks& masks, const std::uint8_t* row,
                      std::uint8_t* out) {
    const bool wide = layout.bitCount == 32;
    for (std::int64_t x = 0; x < layout.width; ++x, out += 3) {
        const std::uint32_t pixel = wide ? readU32(row + x * 4) : readU16(row + x * 2);
        out[0] = masks.red.extract(pixel);
        out[1] = masks.green.extract(pixel);
        out[2] = masks.blue.extract(pixel);
    }
}

void convertPixels(const BmpLayout& layout, std::uint8_t* pixels) {
    const ChannelMasks masks{ChannelMask(layout.redMask), ChannelMask(layout.greenMask),
                             ChannelMask(layout.blueMask)};
    const std::uint64_t outStride = static_cast<std::uint64_t>(layout.width) * 3;
    for (std::int64_t fileRow = 0; fileRow < layout.height; ++fileRow) {
        const std::uint8_t* row = layout.pixelData + fileRow * layout.rowStride;
        // Output row 0 is the bottom of the picture. Bottom-up files keep their order, and
        // top-down ones are mirrored: of 3 rows, file row 0 goes to output row 2.
        const std::int64_t outRow = layout.topDown ? layout.height - 1 - fileRow : fileRow;
        std::uint8_t* out = pixels + outRow * outStride;
        if (layout.bitCount <= 8) {
            convertPaletteRow(layout, row, out);
        } else if (layout.bitCount == 24) {
            convertBgrRow(layout, row, out);
        } else {
            convertMaskedRow(layout, masks, row, out);
        }
    }
}

// What the box of a failed read says, by the reason the read failed. The
// subject is the file's path.
struct BmpBoxText {
    ReasonText reason;
    ReasonText box;
};

constexpr ReasonText openFailedBox{"Failed to open DIB file {}.\n"};
constexpr ReasonText conversionErrorBox{"Image file conversion error."};

// Searched by reason, so rows may stand in any order as long as no reason appears twice.
const BmpBoxText bmpBoxTexts[] = {
    {reason::unreadable, openFailedBox},
    {reason::truncated, openFailedBox},
    {reason::unsupportedBmp, {"Unknown DIB file format."}},
    {reason::tooLarge, {bmpOutOfMemoryText}},
    {reason::outOfMemory, {bmpOutOfMemoryText}},
    {reason::corruptBmp, conversionErrorBox},
};

}  // namespace

PictureResult decodeBmp(const std::uint8_t* data, std::size_t size) {
    BmpLayout layout;
    Result<void> located = readLayout(data, size, layout);
    if (!located) {
        return located.reason();
    }
    // The non-throwing form returns null when memory runs out, so the failure reaches the caller
    // as a reason and not as an exception.
    auto image = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!image) {
        return reason::outOfMemory;
    }
    // Zeroed, as before: no byte of a picture is ever left unwritten.
    std::unique_ptr<std::uint8_t[]> pixels(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(layout.width * layout.height * 3)]());
    if (!pixels) {
        // Within the size limit, yet more than this machine can give: too large here.
        return reason::tooLarge;
    }
    convertPixels(layout, pixels.get());
    // The narrowing loses nothing, since both sides are at most 16384, and a row is therefore at
    // most 49152 bytes.
    image->width = static_cast<std::int32_t>(layout.width);
    image->height = static_cast<std::int32_t>(layout.height);
    image->rowBytes = image->width * 3;
    image->pixels = std::move(pixels);
    return PictureResult(std::move(image));
}

// Returns an empty string for a successful result. A null path is replaced by empty text before it
// is used as the subject.
std::string bmpFailureText(const PictureResult& result, const char* path) {
    if (result) {
        return std::string();
    }
    for (const BmpBoxText& row : bmpBoxTexts) {
        if (result.reason().is(row.reason)) {
            return Reason(row.box, path != nullptr ? path : "").text();
        }
    }
    // Reached for a reason with no row in the table, so that a failure still gets a text.
    return Reason(conversionErrorBox).text();
}
