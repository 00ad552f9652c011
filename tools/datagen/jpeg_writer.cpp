/*
 * Encodes and decodes JPEG data in memory while keeping libjpeg's C error handling apart from C++
 * exceptions. The inner functions install a jumping error handler, run the library's calls in
 * their required order and report failure as false plus a message. The outer functions own the
 * buffers and results and turn that failure into an exception once the library's state has been
 * destroyed.
 */
#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the caller, which then throws. Only plain C objects live
// between setjmp and the jump, so skipping their destructors is harmless.
struct JumpingErrorManager {
    // Must stay the first member: libjpeg knows only this part, and jumpOnError casts its address
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jumpBack;
    char message[JMSG_LENGTH_MAX];
};

void jumpOnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
    // The text is stored before the jump, because the library object is destroyed after landing.
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jumpBack, 1);
}

// Returns false and fills errorText on failure; the caller frees *buffer.
bool compressToMemory(const RgbImage& image, int quality, unsigned char** buffer,
                      unsigned long* size, char* errorText) {
    jpeg_compress_struct info;
    JumpingErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite this one.
    errors.base.error_exit = jumpOnError;
    // Returns 0 when first called and 1 when jumpOnError lands here, so the block runs only after
    // an error. It has to precede the first library call that can fail.
    if (setjmp(errors.jumpBack)) {
        std::snprintf(errorText, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);

    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and resets the other parameters, so quality and
    // sampling must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution chroma keeps the thin coloured lines of the
    // patterns crisp; the integer DCT gives the same bytes everywhere.
    for (int component = 0; component < 3; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    info.dct_method = JDCT_ISLOW;
    // Huffman tables fitted to this picture make the file smaller at the cost of an extra pass.
    info.optimize_coding = TRUE;

    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    // The library advances next_scanline itself as it accepts rows, so the loop has no counter of
    // its own.
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* rowStart = &image.pixels[info.next_scanline * rowBytes];
        JSAMPROW row = const_cast<JSAMPROW>(rowStart);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool decompressFromMemory(const std::vector<std::uint8_t>& bytes, DecodedJpeg* result,
                          char* errorText) {
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnError;
    if (setjmp(errors.jumpBack)) {
        std::snprintf(errorText, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The count stored in the file, not that of the samples: a grey file reports 1 although its
    // output is expanded to RGB.
    result->components = info.num_components;
    // Set after reading the header, which chooses default output settings, and before
    // decompression starts.
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);

    // The output dimensions are settled by jpeg_start_decompress, so the sample buffer is sized
    // only now.
    result->width = static_cast<int>(info.output_width);
    result->height = static_cast<int>(info.output_height);
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * info.output_components;
    result->samples.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &result->samples[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality) {
    // A null buffer with size 0 makes jpeg_mem_dest allocate the memory itself, with malloc; hence
    // std::free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char errorText[JMSG_LENGTH_MAX] = {};
    const bool ok = compressToMemory(image, quality, &buffer, &size, errorText);
    std::vector<std::uint8_t> bytes;
    if (ok) {
        bytes.assign(buffer, buffer + size);
    }
    std::free(buffer);
    if (!ok) {
        throw std::runtime_error(std::string("libjpeg could not encode: ") + errorText);
    }
    return bytes;
}

DecodedJpeg decodeJpeg(const std::vector<std::uint8_t>& bytes) {
    DecodedJpeg result;
    char errorText[JMSG_LENGTH_MAX] = {};
    if (!decompressFromMemory(bytes, &result, errorText)) {
        throw std::runtime_error(std::string("libjpeg could not decode: ") + errorText);
    }
    return result;
}
