#include "images/png_writer.h"

#include "images/png_hooks.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#ifdef _WIN32
#include "platform/win32.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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

const char* reasonForError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return png_write_reason::noFolder;
    case EACCES:
    case EPERM:
        return png_write_reason::permission;
    case EROFS:
        return png_write_reason::readOnly;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return png_write_reason::diskFull;
    case ENOMEM:
        return png_write_reason::outOfMemory;
    default:
        return png_write_reason::cannotWrite;
    }
}

// Encodes the valid picture into `output`. Null on success, else the reason.
const char* encodeInto(PngOutput& output, const Picture& picture) {
    WriteStruct write(output);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    std::unique_ptr<png_bytep[]> rows(new (std::nothrow) png_bytep[height]);
    if (write.png == nullptr || write.info == nullptr || !rows) {
        return png_write_reason::outOfMemory;
    }
    // The file's first row is the picture's last.
    for (std::size_t row = 0; row < height; ++row) {
        rows[row] = picture.pixels.get() + (height - 1 - row) * static_cast<std::size_t>(picture.rowBytes);
    }
    if (!writeImage(write.png, write.info, picture, rows.get())) {
        if (output.outOfMemory) {
            return png_write_reason::outOfMemory;
        }
        return output.writeError != 0 ? reasonForError(output.writeError) : png_write_reason::cannotWrite;
    }
    return nullptr;
}

// A new file of a name nobody else uses, in the target's folder, so that the
// rename stays on one file system. Null with `error` set when none is made.
std::FILE* createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, int& error) {
    static unsigned serial = 0;
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Hidden, and not ending in .png, so that nothing takes it for a picture.
        const std::string name =
            "." + target.filename().u8string() + "." + std::to_string(process) + "-" + std::to_string(++serial) + ".tmp";
        temporary = target.parent_path() / std::filesystem::u8path(name);
        // Exclusive, so that a file or link planted under the name is never written through.
#ifdef _WIN32
        const int descriptor =
            _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
        const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (descriptor < 0) {
            error = errno;
            if (error == EEXIST) {
                continue;
            }
            return nullptr;
        }
#ifdef _WIN32
        std::FILE* file = _wfdopen(descriptor, L"wb");
#else
        std::FILE* file = fdopen(descriptor, "wb");
#endif
        if (file == nullptr) {
            error = errno;
#ifdef _WIN32
            _close(descriptor);
            _wremove(temporary.c_str());
#else
            close(descriptor);
            unlink(temporary.c_str());
#endif
        }
        return file;
    }
    return nullptr;
}

// Flushes the file to the disk before it gets its name, so that even after a
// crash the name holds the whole picture. Closes the file in every case.
const char* finishFile(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) {
        const int error = errno;
        std::fclose(file);
        return reasonForError(error);
    }
#ifdef _WIN32
    const bool synced = _commit(_fileno(file)) == 0;
#else
    // EINVAL: a file system that cannot sync; the data is flushed as far as it goes.
    const bool synced = fsync(fileno(file)) == 0 || errno == EINVAL;
#endif
    if (!synced) {
        const int error = errno;
        std::fclose(file);
        return reasonForError(error);
    }
    // Some file systems report a failed write only when the file is closed.
    return std::fclose(file) == 0 ? nullptr : reasonForError(errno);
}

const char* replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target) {
#ifdef _WIN32
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return nullptr;
    }
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return png_write_reason::noFolder;
    case ERROR_ACCESS_DENIED:
        return png_write_reason::permission;
    case ERROR_WRITE_PROTECT:
        return png_write_reason::readOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return png_write_reason::diskFull;
    default:
        return png_write_reason::cannotWrite;
    }
#else
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? nullptr : reasonForError(errno);
#endif
}

void removeFile(const std::filesystem::path& path) {
#ifdef _WIN32
    _wremove(path.c_str());
#else
    unlink(path.c_str());
#endif
}

}  // namespace

std::string encodePng(const Picture& picture) {
    if (!isValid(picture)) {
        return {};
    }
    PngOutput output{nullptr, nullptr, 0, 0, 0, false};
    std::string bytes;
    if (encodeInto(output, picture) == nullptr) {
        try {
            bytes.assign(reinterpret_cast<const char*>(output.bytes), output.size);
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    std::free(output.bytes);
    return bytes;
}

bool writePngFile(const std::string& pathUtf8, const Picture& picture, std::string& reason) {
    if (!isValid(picture)) {
        reason = png_write_reason::badPicture;
        return false;
    }
    const std::filesystem::path target = std::filesystem::u8path(pathUtf8);
    if (!target.has_filename()) {
        reason = png_write_reason::cannotWrite;
        return false;
    }
    std::filesystem::path temporary;
    int error = 0;
    std::FILE* file = createTemporary(target, temporary, error);
    if (file == nullptr) {
        reason = reasonForError(error);
        return false;
    }
    PngOutput output{file, nullptr, 0, 0, 0, false};
    const char* failure = encodeInto(output, picture);
    if (failure != nullptr) {
        std::fclose(file);
    } else {
        failure = finishFile(file);
    }
    if (failure == nullptr) {
        failure = replaceFile(temporary, target);
    }
    if (failure != nullptr) {
        removeFile(temporary);
        reason = failure;
        return false;
    }
    return true;
}
