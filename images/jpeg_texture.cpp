#include "images/jpeg_texture.h"

#include "images/texture_upload.h"
#include "platform/message_box.h"

#include <cstring>
#include <new>

void flipRows(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes, std::size_t height) {
    for (std::size_t row = 0; row < height; ++row) {
        std::memcpy(target + row * rowBytes, source + (height - 1 - row) * rowBytes, rowBytes);
    }
}

bool decodeJpeg(jpeg_decompress_struct& decompressor, Picture& image) {
    jpeg_read_header(&decompressor, TRUE);
    // The upload reads three bytes a pixel: grayscale is widened to RGB, and
    // what libjpeg cannot turn into RGB (CMYK, YCCK) is refused.
    if (decompressor.jpeg_color_space == JCS_GRAYSCALE) {
        decompressor.out_color_space = JCS_RGB;
    } else if (decompressor.out_color_space != JCS_RGB) {
        return false;
    }
    if (!textureSizeSupported(static_cast<std::int32_t>(decompressor.image_width),
                              static_cast<std::int32_t>(decompressor.image_height))) {
        return false;
    }
    jpeg_start_decompress(&decompressor);
    image.width = static_cast<std::int32_t>(decompressor.output_width);
    image.height = static_cast<std::int32_t>(decompressor.output_height);
    image.rowBytes = decompressor.output_components * image.width;
    const std::size_t rowBytes = static_cast<std::size_t>(image.rowBytes);
    image.pixels.reset(new (std::nothrow) std::uint8_t[rowBytes * static_cast<std::size_t>(image.height)]);
    std::unique_ptr<JSAMPROW[]> rows(new (std::nothrow) JSAMPROW[static_cast<std::size_t>(image.height)]);
    if (!image.pixels || !rows) {
        return false;
    }
    for (std::int32_t row = 0; row < image.height; ++row) {
        rows[static_cast<std::size_t>(row)] = image.pixels.get() + static_cast<std::size_t>(row) * rowBytes;
    }
    while (decompressor.output_scanline < decompressor.output_height) {
        const JDIMENSION done = decompressor.output_scanline;
        jpeg_read_scanlines(&decompressor, rows.get() + done, decompressor.output_height - done);
    }
    jpeg_finish_decompress(&decompressor);
    return true;
}

std::unique_ptr<Picture> decodeJpegFile(std::FILE* file) {
    jpeg_decompress_struct decompressor;
    jpeg_error_mgr errors;
    decompressor.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompressor);
    jpeg_stdio_src(&decompressor, file);
    auto image = std::make_unique<Picture>();
    const bool decoded = decodeJpeg(decompressor, *image);
    jpeg_destroy_decompress(&decompressor);
    return decoded ? std::move(image) : nullptr;
}

bool flipImage(Picture& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.rowBytes);
    const std::size_t height = static_cast<std::size_t>(image.height);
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
    uploadMipmappedRgb(image->width, image->height, image->pixels.get());
    return true;
}
