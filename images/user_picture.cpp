/*
 * Turns a user's file into a picture in three steps: readFile checks the file and loads it whole,
 * decodeUserPicture picks a decoder by the leading bytes, and scaleToPowerOfTwo brings the result
 * to texture sides. A step that fails gives a reason, which loadUserPicture returns without
 * running the steps after it.
 */
#include "images/user_picture.h"

#include "images/bmp_decoder.h"
#include "images/jpeg_decoder.h"
#include "images/picture_scale.h"
#include "images/png_decoder.h"
#include "platform/file_reading.h"
#include "platform/reasons.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace {

struct FileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
};

// Needed although the path was checked before: the file can vanish, or turn out to be closed to
// this user, only when it is opened.
ReasonText openFailure(int error) {
    if (error == ENOENT) {
        return reason::missing;
    }
    return error == EACCES || error == EPERM ? reason::permission : reason::unreadable;
}

Result<FileBytes> readFile(const std::string& pathUtf8) {
    const std::filesystem::path path = std::filesystem::u8path(pathUtf8);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before `error`, which may be set for a missing file too and would then give a less
    // exact reason.
    if (status.type() == std::filesystem::file_type::not_found) {
        return reason::missing;
    }
    if (error) {
        return error == std::errc::permission_denied ? reason::permission : reason::unreadable;
    }
    if (std::filesystem::is_directory(status)) {
        return reason::folder;
    }
    // A device or a pipe could be read for ever.
    if (!std::filesystem::is_regular_file(status)) {
        return reason::notAFile;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return reason::unreadable;
    }
    if (size > userPictureMaxFileBytes) {
        return reason::fileTooLarge;
    }
    if (size == 0) {
        return reason::empty;
    }
    // Cleared so that a failed open that sets no errno is not explained by an older error.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openForReading(path), &std::fclose);
    if (!file) {
        return openFailure(errno);
    }
    FileBytes bytes;
    bytes.data.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!bytes.data) {
        return reason::outOfMemory;
    }
    // A file that shrank since its size was taken is decoded as far as it goes.
    bytes.size = std::fread(bytes.data.get(), 1, static_cast<std::size_t>(size), file.get());
    // Nothing read without an error means the file was emptied after its size was taken.
    if (std::ferror(file.get()) || bytes.size == 0) {
        return reason::unreadable;
    }
    return bytes;
}

}  // namespace

PictureResult decodeUserPicture(const std::uint8_t* data, std::size_t size, std::int32_t minimumLongSide) {
    if (hasPngSignature(data, size)) {
        return decodePng(data, size);
    }
    if (hasJpegSignature(data, size)) {
        return decodeJpegMemory(data, size, minimumLongSide);
    }
    // The size is tested first, so that neither byte is read past the end of a shorter buffer.
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return decodeBmp(data, size);
    }
    return size == 0 ? reason::empty : reason::unknownFormat;
}

PictureResult loadUserPicture(const std::string& pathUtf8, std::int32_t maxSide) {
    const Result<FileBytes> bytes = readFile(pathUtf8);
    if (!bytes) {
        return bytes.reason();
    }
    // Lets a large JPEG be decoded small, since it would be scaled down anyway: with a limit of
    // 1024, one 8192 pixels wide can be decoded at 1/8.
    const std::int32_t limit = powerOfTwoLimit(maxSide);
    const PictureResult decoded = decodeUserPicture(bytes.value().data.get(), bytes.value().size, limit);
    if (!decoded) {
        return decoded.reason();
    }
    return scaleToPowerOfTwo(*decoded.value(), maxSide);
}
