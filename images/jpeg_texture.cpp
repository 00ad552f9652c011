/*
 * Loads JPEG files through libjpeg and makes textures of them. A file is opened, decoded top row
 * first and closed, then its rows are reversed in memory before the mipmaps are built. The
 * decompressor lives only within decodeJpegFile, which creates and destroys it around decodeJpeg.
 */
#include "images/jpeg_texture.h"

#include "images/jpeg_decoder.h"
#include "images/picture_buffer.h"
#include "images/texture_upload.h"
#include "platform/message_box.h"

#include <cstring>
#include <new>

void flipRows(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes, std::size_t height) {
    // With a height of 3, target rows 0, 1, 2 take source rows 2, 1, 0. The buffers must not
    // overlap, as memcpy requires.
    for (std::size_t row = 0; row < height; ++row) {
        std::memcpy(target + row * rowBytes, source + (height - 1 - row) * rowBytes, rowBytes);
    }
}

bool decodeJpeg(jpeg_decompress_struct& decompressor, Picture& image) {
    jpeg_read_header(&decompressor, TRUE);
    // The upload reads three bytes a pixel.
    if (!requestRgbOutput(decompressor)) {
        return false;
    }
    // Tested on the header's size, before libjpeg allocates its working buffers for the frame.
    if (!textureSizeSupported(static_cast<std::int32_t>(decompressor.image_width),
                              static_cast<std::int32_t>(decompressor.image_height))) {
        return false;
    }
    jpeg_start_decompress(&decompressor);
    std::unique_ptr<JSAMPROW[]> rows;
    // The output size and component count are settled by jpeg_start_decompress, so the rows can
    // only be allocated after it.
    if (!allocatePictureRows(image, static_cast<std::int32_t>(decompressor.output_width),
                             static_cast<std::int32_t>(decompressor.output_height), decompressor.output_components,
                             false, rows)) {
        return false;
    }
    readJpegScanlines(decompressor, rows.get());
    jpeg_finish_decompress(&decompressor);
    return true;
}

std::unique_ptr<Picture> decodeJpegFile(std::FILE* file) {
    jpeg_decompress_struct decompressor;
    jpeg_error_mgr errors;
    // The error manager must be in place first, because jpeg_create_decompress may already report
    // an error through it.
    decompressor.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompressor);
    jpeg_stdio_src(&decompressor, file);
    auto image = std::make_unique<Picture>();
    const bool decoded = decodeJpeg(decompressor, *image);
    // Runs after a refusal too, so decodeJpeg can return early without releasing the decompressor.
    jpeg_destroy_decompress(&decompressor);
    return decoded ? std::move(image) : nullptr;
}

bool flipImage(Picture& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.rowBytes);
    const std::size_t height = static_cast<std::size_t>(image.height);
    // When this allocation fails, the picture keeps its old buffer and row order.
    std::unique_ptr<std::uint8_t[]> flipped(new (std::nothrow) std::uint8_t[rowBytes * height]);
    if (!flipped) {
        return false;
    }
    flipRows(image.pixels.get(), flipped.get(), rowBytes, height);
    image.pixels = std::move(flipped);
    return true;
}

std::unique_ptr<Picture> loadJpegImage(const char* path, HWND owner) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        showMessageBox(owner, "Unable to load JPG File!", "Error", MB_OK);
        return nullptr;
    }
    std::unique_ptr<Picture> image = decodeJpegFile(file);
    // libjpeg reads from the file during decoding, so it is closed only now.
    std::fclose(file);
    if (!image || !flipImage(*image)) {
        return nullptr;
    }
    return image;
}

bool createJpegTexture(const char* path, GLuint& texture, HWND owner) {
    const std::unique_ptr<Picture> image = loadJpegImage(path, owner);
    if (!image) {
        showImageLoadFailure(path);
        return false;
    }
    texture = createCatalogueTexture();
    uploadMipmappedPicture(*image);
    return true;
}
