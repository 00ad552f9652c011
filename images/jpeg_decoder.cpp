#include "images/jpeg_decoder.h"

#include "images/picture_buffer.h"
#include "platform/reasons.h"

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <new>
#include <utility>

#include <jerror.h>

namespace {

// The picture as decoded, at its DCT scale, is bounded as the other decoders'
// are. JPEG's largest frame, 65500 × 65500, is 8188 × 8188 at 1/8: 201 MB.
constexpr std::uint64_t maxPixelBytes = std::uint64_t{256} * 1024 * 1024;
// A file of several scans (progressive) keeps every DCT coefficient of the
// full-size picture in memory, two bytes each, whatever the output scale.
constexpr std::uint64_t maxCoefficientBytes = std::uint64_t{640} * 1024 * 1024;
// Real progressive files have about ten scans; each scan walks all the
// coefficients again, so a small file of thousands of empty scans would take minutes.
constexpr int maxScans = 100;

// libjpeg's error manager first, so that libjpeg's pointer to it is one to the whole.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated;
    bool tooManyScans;
};

JpegErrors& errorsOf(j_common_ptr common) {
    return *reinterpret_cast<JpegErrors*>(common->err);
}

// Instead of printing and ending the process: back to the setjmp of the phase.
void onError(j_common_ptr common) {
    std::longjmp(errorsOf(common).jump, 1);
}

// Warnings are tolerated (cameras write odd bytes), except a premature end of
// the file or of the data, for which libjpeg would fill the rest of the picture
// with gray; it stops there, so a huge frame over little data costs no time.
void onMessage(j_common_ptr common, int level) {
    const int code = common->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        errorsOf(common).truncated = true;
        std::longjmp(errorsOf(common).jump, 1);
    }
}

void onOutput(j_common_ptr) {}

void onProgress(j_common_ptr common) {
    const auto* decompressor = reinterpret_cast<const jpeg_decompress_struct*>(common);
    if (decompressor->input_scan_number > maxScans) {
        errorsOf(common).tooManyScans = true;
        std::longjmp(errorsOf(common).jump, 1);
    }
}

// How the decoder's output becomes RGB.
enum class Output { rgb, cmyk, invertedCmyk, unsupported };

struct Decoder {
    jpeg_decompress_struct decompressor;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    Output output;
};

enum class HeaderStatus { ok, failed, unsupportedColour, tooLarge };

// Four-component files come out of libjpeg as CMYK (it turns YCCK into CMYK
// itself). Image editors write them with Adobe's marker and store 255 - ink.
Output chooseOutput(jpeg_decompress_struct& decompressor) {
    if (requestRgbOutput(decompressor)) {
        return Output::rgb;
    }
    if (decompressor.jpeg_color_space != JCS_CMYK && decompressor.jpeg_color_space != JCS_YCCK) {
        return Output::unsupported;
    }
    decompressor.out_color_space = JCS_CMYK;
    return decompressor.saw_Adobe_marker ? Output::invertedCmyk : Output::cmyk;
}

// What the coefficient buffer of a file of several scans takes, as libjpeg sizes it.
std::uint64_t coefficientBytes(const jpeg_decompress_struct& decompressor) {
    std::uint64_t bytes = 0;
    for (int component = 0; component < decompressor.num_components; ++component) {
        const jpeg_component_info& info = decompressor.comp_info[component];
        const auto roundUp = [](std::uint64_t value, std::uint64_t step) { return (value + step - 1) / step * step; };
        bytes += roundUp(info.width_in_blocks, static_cast<std::uint64_t>(info.h_samp_factor)) *
                 roundUp(info.height_in_blocks, static_cast<std::uint64_t>(info.v_samp_factor)) * DCTSIZE2 *
                 sizeof(JCOEF);
    }
    return bytes;
}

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
    decoder.progress.progress_monitor = onProgress;
    decompressor.progress = &decoder.progress;
    jpeg_mem_src(&decompressor, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decompressor, TRUE);
    decoder.output = chooseOutput(decompressor);
    if (decoder.output == Output::unsupported) {
        return HeaderStatus::unsupportedColour;
    }
    if (jpeg_has_multiple_scans(&decompressor) && coefficientBytes(decompressor) > maxCoefficientBytes) {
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

// One CMYK row to RGB: each colour is the white that its ink and the black leave.
void cmykToRgb(const JSAMPLE* cmyk, std::uint8_t* rgb, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned leftByBlack = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned leftByInk = inverted ? cmyk[channel] : 255u - cmyk[channel];
            rgb[channel] = static_cast<std::uint8_t>((leftByInk * leftByBlack + 127) / 255);
        }
    }
}

// Reads CMYK scanlines one at a time through `cmykRow` and writes them as RGB
// through `rows`.
void readCmykScanlines(jpeg_decompress_struct& decompressor, JSAMPROW* rows, JSAMPROW cmykRow, bool inverted) {
    while (decompressor.output_scanline < decompressor.output_height) {
        const JDIMENSION row = decompressor.output_scanline;
        if (jpeg_read_scanlines(&decompressor, &cmykRow, 1) == 1) {
            cmykToRgb(cmykRow, rows[row], decompressor.output_width, inverted);
        }
    }
}

// Decompresses through `rows`; C-like for the same reason as readHeader.
bool readPixels(Decoder& decoder, JSAMPROW* rows, JSAMPROW cmykRow) {
    if (setjmp(decoder.errors.jump)) {
        return false;
    }
    jpeg_start_decompress(&decoder.decompressor);
    if (decoder.output == Output::rgb) {
        readJpegScanlines(decoder.decompressor, rows);
    } else {
        readCmykScanlines(decoder.decompressor, rows, cmykRow, decoder.output == Output::invertedCmyk);
    }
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

ReasonText failureReason(const Decoder& decoder) {
    const jpeg_error_mgr& manager = decoder.errors.manager;
    if (decoder.errors.truncated) {
        return reason::truncated;
    }
    if (decoder.errors.tooManyScans) {
        return reason::jpegTooManyScans;
    }
    switch (manager.msg_code) {
    case JERR_OUT_OF_MEMORY:
        return reason::outOfMemory;
    case JERR_IMAGE_TOO_BIG:
        return reason::tooLarge;
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
        return reason::truncated;
    case JERR_BAD_PRECISION:
        return manager.msg_parm.i[0] == 12 ? reason::jpegTwelveBit : reason::corrupt;
    default:
        return reason::corrupt;
    }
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

PictureResult decodeJpegMemory(const std::uint8_t* data, std::size_t size, std::int32_t minimumLongSide) {
    if (!hasJpegSignature(data, size)) {
        return reason::notJpeg;
    }
    // Zeroed, so that destroying it is safe however far creation got.
    auto decoder = std::unique_ptr<Decoder>(new (std::nothrow) Decoder());
    if (!decoder) {
        return reason::outOfMemory;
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
        return failureReason(*decoder);
    case HeaderStatus::unsupportedColour:
        return reason::jpegUnsupportedColour;
    case HeaderStatus::tooLarge:
        return reason::tooLarge;
    }
    const jpeg_decompress_struct& decompressor = decoder->decompressor;
    auto picture = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    std::unique_ptr<std::uint8_t*[]> rows;
    std::unique_ptr<JSAMPLE[]> cmykRow;
    if (decoder->output != Output::rgb) {
        cmykRow.reset(new (std::nothrow) JSAMPLE[std::size_t{decompressor.output_width} * 4]);
    }
    if (!picture || (decoder->output != Output::rgb && !cmykRow) ||
        !allocatePictureRows(*picture, static_cast<std::int32_t>(decompressor.output_width),
                             static_cast<std::int32_t>(decompressor.output_height), 3, true, rows)) {
        return reason::outOfMemory;
    }
    if (!readPixels(*decoder, rows.get(), cmykRow.get())) {
        return failureReason(*decoder);
    }
    return PictureResult(std::move(picture));
}
