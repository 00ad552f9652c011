#include "images/png_decoder.h"

#include "images/picture_buffer.h"
#include "images/png_hooks.h"
#include "platform/reasons.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// As for the other decoders: a hostile header must not exhaust memory.
// reason::pngTooLarge gives the figures.
constexpr std::uint64_t maxPixelBytes = std::uint64_t{256} * 1024 * 1024;
// Deflate expands its input at most about 1032 times, so a file too short
// for the samples its header declares is refused before the pixels are allocated.
constexpr std::uint64_t maxInflateRatio = 1032;
constexpr png_alloc_size_t maxChunkBytes = 8 * 1024 * 1024;

// All that libpng's callbacks touch. Plain data, so that a longjmp out of a
// callback leaves nothing behind to destroy.
struct PngInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    bool truncated;
    bool outOfMemory;
};

void readBytes(png_structp png, png_bytep target, png_size_t length) {
    PngInput* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > input->size - input->offset) {
        input->truncated = true;
        png_error(png, "truncated");
    }
    std::memcpy(target, input->data + input->offset, length);
    input->offset += length;
}


enum class HeaderStatus { ok, failed, tooLarge, tooShort };

// Reads the chunks before the image data, checks the declared size and sets
// the transforms to 8-bit RGB or RGBA. Kept C-like: libpng's errors longjmp
// back here, so no object with a destructor may live in this frame.
HeaderStatus readHeader(png_structp png, png_infop info, std::uint64_t fileSize) {
    if (setjmp(png_jmpbuf(png))) {
        return HeaderStatus::failed;
    }
    // The size limit is ours, below; libpng's default would refuse wide panoramas.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    // libpng allocates a chunk's declared length before reading it: no chunk
    // is longer than the file, and what inflates from one stays small.
    png_set_chunk_malloc_max(png, std::max<png_alloc_size_t>(fileSize, maxChunkBytes));
    // Only the pixels and the transparency are used: the other ancillary
    // chunks are stepped over unparsed.
    static const png_byte unusedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                           "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unusedChunks, 17);
    png_read_info(png, info);
    const std::uint64_t width = png_get_image_width(png, info);
    const std::uint64_t height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    if (width * height * (alpha ? 4 : 3) > maxPixelBytes) {
        return HeaderStatus::tooLarge;
    }
    const std::uint64_t storedBits = width * height * png_get_channels(png, info) * static_cast<std::uint64_t>(bitDepth);
    if (storedBits / 8 > fileSize * maxInflateRatio) {
        return HeaderStatus::tooShort;
    }
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (transparency) {
        png_set_tRNS_to_alpha(png);
    }
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return HeaderStatus::ok;
}

// Reads all rows (every pass of an interlaced file) and the chunks after them.
// C-like for the same reason as readHeader.
bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

class ReadStruct {
public:
    explicit ReadStruct(PngInput& input)
        : png(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, png_hooks::onError, png_hooks::onWarning,
                                       &input, png_hooks::allocate<PngInput>, png_hooks::release)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {
        if (png != nullptr) {
            png_set_read_fn(png, &input, readBytes);
        }
    }
    ~ReadStruct() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;

    png_structp png;
    png_infop info;
};

ReasonText failureReason(const PngInput& input) {
    if (input.outOfMemory) {
        return reason::outOfMemory;
    }
    return input.truncated ? reason::truncated : reason::corrupt;
}

}  // namespace

bool hasPngSignature(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

PictureResult decodePng(const std::uint8_t* data, std::size_t size) {
    if (!hasPngSignature(data, size)) {
        return reason::notPng;
    }
    PngInput input{data, size, 0, false, false};
    ReadStruct read(input);
    if (read.png == nullptr || read.info == nullptr) {
        return reason::outOfMemory;
    }
    switch (readHeader(read.png, read.info, size)) {
    case HeaderStatus::ok:
        break;
    case HeaderStatus::failed:
        return failureReason(input);
    case HeaderStatus::tooLarge:
        return reason::pngTooLarge;
    case HeaderStatus::tooShort:
        return reason::truncated;
    }

    const std::int32_t width = static_cast<std::int32_t>(png_get_image_width(read.png, read.info));
    const std::int32_t height = static_cast<std::int32_t>(png_get_image_height(read.png, read.info));
    const std::int32_t channels = png_get_channels(read.png, read.info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if ((channels != 3 && channels != 4) || png_get_rowbytes(read.png, read.info) != rowBytes) {
        return reason::corrupt;  // a transform we did not expect
    }
    auto picture = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    std::unique_ptr<std::uint8_t*[]> rows;
    if (!picture || !allocatePictureRows(*picture, width, height, channels, true, rows)) {
        return reason::outOfMemory;
    }
    if (!readRows(read.png, rows.get())) {
        return failureReason(input);
    }
    return PictureResult(std::move(picture));
}
