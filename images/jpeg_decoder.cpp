#include "images/jpeg_decoder.h"

#include "images/picture_buffer.h"

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <new>
#include <utility>

#include <jerror.h>

namespace {

// The decoded picture is bounded as the other decoders' are; the declared
// size is bounded too, since a progressive file keeps all its coefficients
// (two bytes a sample) in memory whatever the output scale.
constexpr std::uint64_t maxPixelBytes = std::uint64_t{256} * 1024 * 1024;
constexpr std::uint64_t maxDeclaredPixels = std::uint64_t{1} << 26;

// libjpeg's error manager first, so that libjpeg's pointer to it is one to the whole.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated;
};

JpegErrors& errorsOf(j_common_ptr common) {
    return *reinterpret_cast<JpegErrors*>(common->err);
}

// Instead of printing and ending the process: back to the setjmp of the phase.
void onError(j_common_ptr common) {
    std::longjmp(errorsOf(common).jump, 1);
}

// Warnings are tolerated (cameras write odd bytes), except a premature end, for
// which libjpeg would fill the rest of the picture with gray.
void onMessage(j_common_ptr common, int level) {
    if (level < 0 && common->err->msg_code == JWRN_JPEG_EOF) {
        errorsOf(common).truncated = true;
    }
}

void onOutput(j_common_ptr) {}

struct Decoder {
    jpeg_decompress_struct decompressor;
    JpegErrors errors;
};

enum class HeaderStatus { ok, failed, unsupportedColour, tooLarge };

// Creates the decompressor, reads the header and picks the output scale. Kept
// C-like: libjpeg's errors longjmp back here, so no object with a destructor
// may live in this frame.
HeaderStatus readHeader(Decoder& decoder, const std::uint8_t* data, std::size_t size,
                        std::int32_t minimumLongSide) {
    jpeg_decompress_struct& decompressor = decoder.decompressor;
    if (setjmp(decoder.errors.jump)) {
        return HeaderStatus::failed;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_mem_src(&decompressor, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decompressor, TRUE);
    if (!requestRgbOutput(decompressor)) {
        return HeaderStatus::unsupportedColour;
    }
    if (std::uint64_t{decompressor.image_width} * decompressor.image_height > maxDeclaredPixels) {
        return HeaderStatus::tooLarge;
    }
    decompressor.scale_num = 1;
    for (unsigned denominator = minimumLongSide > 0 ? 8 : 1; denominator >= 1; denominator /= 2) {
        decompressor.scale_denom = denominator;
        jpeg_calc_output_dimensions(&decompressor);
        const JDIMENSION longSide = std::max(decompressor.output_width, decompressor.output_height);
        if (denominator == 1 || static_cast<std::int64_t>(longSide) >= minimumLongSide) {
            break;
        }
    }
    if (std::uint64_t{decompressor.output_width} * decompressor.output_height * 3 > maxPixelBytes) {
        return HeaderStatus::tooLarge;
    }
    return HeaderStatus::ok;
}

// Decompresses through `rows`; C-like for the same reason as readHeader.
bool readPixels(Decoder& decoder, JSAMPROW* rows) {
    if (setjmp(decoder.errors.jump)) {
        return false;
    }
    jpeg_start_decompress(&decoder.decompressor);
    readJpegScanlines(decoder.decompressor, rows);
    jpeg_finish_decompress(&decoder.decompressor);
    return true;
}

class DecoderGuard {
public:
    explicit DecoderGuard(Decoder& decoder) : decoder_(decoder) {}
    ~DecoderGuard() { jpeg_destroy_decompress(&decoder_.decompressor); }
    DecoderGuard(const DecoderGuard&) = delete;
    DecoderGuard& operator=(const DecoderGuard&) = delete;

private:
    Decoder& decoder_;
};

const char* failureReason(const Decoder& decoder) {
    const int code = decoder.errors.manager.msg_code;
    if (code == JERR_OUT_OF_MEMORY) {
        return decode_reason::outOfMemory;
    }
    if (code == JERR_IMAGE_TOO_BIG) {
        return decode_reason::tooLarge;
    }
    if (decoder.errors.truncated || code == JERR_INPUT_EMPTY || code == JERR_INPUT_EOF) {
        return decode_reason::truncated;
    }
    return decode_reason::corrupt;
}

}  // namespace

bool requestRgbOutput(jpeg_decompress_struct& decompressor) {
    if (decompressor.jpeg_color_space == JCS_GRAYSCALE) {
        decompressor.out_color_space = JCS_RGB;
    }
    return decompressor.out_color_space == JCS_RGB;
}

void readJpegScanlines(jpeg_decompress_struct& decompressor, JSAMPROW* rows) {
    while (decompressor.output_scanline < decompressor.output_height) {
        const JDIMENSION done = decompressor.output_scanline;
        jpeg_read_scanlines(&decompressor, rows + done, decompressor.output_height - done);
    }
}

bool hasJpegSignature(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

DecodeResult decodeJpegMemory(const std::uint8_t* data, std::size_t size, std::int32_t minimumLongSide) {
    if (!hasJpegSignature(data, size)) {
        return DecodeResult::failure(jpegNotJpegReason);
    }
    // Zeroed, so that destroying it is safe however far creation got.
    auto decoder = std::unique_ptr<Decoder>(new (std::nothrow) Decoder());
    if (!decoder) {
        return DecodeResult::failure(decode_reason::outOfMemory);
    }
    decoder->decompressor.err = jpeg_std_error(&decoder->errors.manager);
    decoder->errors.manager.error_exit = onError;
    decoder->errors.manager.emit_message = onMessage;
    decoder->errors.manager.output_message = onOutput;
    const DecoderGuard guard(*decoder);

    switch (readHeader(*decoder, data, size, minimumLongSide)) {
    case HeaderStatus::ok:
        break;
    case HeaderStatus::failed:
        return DecodeResult::failure(failureReason(*decoder));
    case HeaderStatus::unsupportedColour:
        return DecodeResult::failure(jpegUnsupportedColourReason);
    case HeaderStatus::tooLarge:
        return DecodeResult::failure(decode_reason::tooLarge);
    }
    const jpeg_decompress_struct& decompressor = decoder->decompressor;
    auto picture = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    std::unique_ptr<std::uint8_t*[]> rows;
    if (!picture || !allocatePictureRows(*picture, static_cast<std::int32_t>(decompressor.output_width),
                                         static_cast<std::int32_t>(decompressor.output_height), 3, true, rows)) {
        return DecodeResult::failure(decode_reason::outOfMemory);
    }
    if (!readPixels(*decoder, rows.get()) || decoder->errors.truncated) {
        return DecodeResult::failure(failureReason(*decoder));
    }
    DecodeResult result;
    result.picture = std::move(picture);
    return result;
}
