#include "images/png_writer.h"

#include "images/png_hooks.h"
#include "platform/reasons.h"
#include "platform/replace_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Where libpng's output goes: a file, or a block of memory that grows. Plain
// data, so that a longjmp out of a callback leaves nothing to destroy.
struct PngOutput {
    std::FILE* file;       // null when encoding to memory
    unsigned char* bytes;  // malloc'd
    std::size_t size;
    std::size_t capacity;
    int writeError;  // errno of a failed file write
    bool outOfMemory;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    PngOutput* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (output->file != nullptr) {
        errno = 0;
        if (std::fwrite(data, 1, length, output->file) != length) {
            output->writeError = errno != 0 ? errno : EIO;
            png_error(png, "write failed");
        }
        return;
    }
    if (length > output->capacity - output->size) {
        std::size_t capacity = output->capacity != 0 ? output->capacity : 64 * 1024;
        while (capacity - output->size < length && capacity <= SIZE_MAX / 2) {
            capacity *= 2;
        }
        void* grown = capacity - output->size >= length ? std::realloc(output->bytes, capacity) : nullptr;
        if (grown == nullptr) {
            output->outOfMemory = true;
            png_error(png, "out of memory");
        }
        output->bytes = static_cast<unsigned char*>(grown);
        output->capacity = capacity;
    }
    std::memcpy(output->bytes + output->size, data, length);
    output->size += length;
}

// The file is flushed once, when it is complete.
void flushNothing(png_structp) {}


class WriteStruct {
public:
    explicit WriteStruct(PngOutput& output)
        : png(png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, png_hooks::onError, png_hooks::onWarning,
                                        &output, png_hooks::allocate<PngOutput>, png_hooks::release)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {
        if (png != nullptr) {
            png_set_write_fn(png, &output, writeBytes, flushNothing);
        }
    }
    ~WriteStruct() {
        if (png != nullptr) {
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        }
    }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;

    png_structp png;
    png_infop info;
};

bool isValid(const Picture& picture) {
    return picture.pixels != nullptr && picture.width > 0 && picture.height > 0 &&
           (picture.channels == 3 || picture.channels == 4) &&
           std::int64_t{picture.rowBytes} == std::int64_t{picture.width} * picture.channels;
}

// Writes the header, the rows and the end. Kept C-like: libpng's errors
// longjmp back here, so no object with a destructor may live in this frame.
bool writeImage(png_structp png, png_infop info, const Picture& picture, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 picture.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Frames are written while the user waits (F12, --render): zlib's
    // fastest level, with one cheap filter, keeps that short for a file
    // somewhat larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Encodes the valid picture into `output`.
Result<void> encodeInto(PngOutput& output, const Picture& picture) {
    WriteStruct write(output);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    std::unique_ptr<png_bytep[]> rows(new (std::nothrow) png_bytep[height]);
    if (write.png == nullptr || write.info == nullptr || !rows) {
        return reason::outOfMemory;
    }
    // The file's first row is the picture's last.
    for (std::size_t row = 0; row < height; ++row) {
        rows[row] = picture.pixels.get() + (height - 1 - row) * static_cast<std::size_t>(picture.rowBytes);
    }
    if (!writeImage(write.png, write.info, picture, rows.get())) {
        if (output.outOfMemory) {
            return reason::outOfMemory;
        }
        return output.writeError != 0 ? reasonForWriteError(output.writeError) : reason::cannotWrite;
    }
    return {};
}

}  // namespace

std::string encodePng(const Picture& picture) {
    if (!isValid(picture)) {
        return {};
    }
    PngOutput output{nullptr, nullptr, 0, 0, 0, false};
    std::string bytes;
    if (encodeInto(output, picture)) {
        try {
            bytes.assign(reinterpret_cast<const char*>(output.bytes), output.size);
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    std::free(output.bytes);
    return bytes;
}

Result<void> writePngFile(const std::string& pathUtf8, const Picture& picture) {
    if (!isValid(picture)) {
        return reason::badPicture;
    }
    return writeFileReplacing(pathUtf8, [&picture](std::FILE* file) {
        PngOutput output{file, nullptr, 0, 0, 0, false};
        return encodeInto(output, picture);
    });
}
