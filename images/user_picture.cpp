#include "images/user_picture.h"

#include "images/bmp_decoder.h"
#include "images/jpeg_decoder.h"
#include "images/picture_scale.h"
#include "images/png_decoder.h"
#include "platform/file_reading.h"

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
    const char* reason = "";
};

const char* openFailure(int error) {
    if (error == ENOENT) {
        return user_picture_reason::missing;
    }
    return error == EACCES || error == EPERM ? user_picture_reason::permission : user_picture_reason::unreadable;
}

FileBytes readFile(const std::string& pathUtf8) {
    FileBytes bytes;
    const std::filesystem::path path = std::filesystem::u8path(pathUtf8);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        bytes.reason = user_picture_reason::missing;
        return bytes;
    }
    if (error) {
        bytes.reason = error == std::errc::permission_denied ? user_picture_reason::permission
                                                              : user_picture_reason::unreadable;
        return bytes;
    }
    if (std::filesystem::is_directory(status)) {
        bytes.reason = user_picture_reason::folder;
        return bytes;
    }
    // A device or a pipe could be read for ever.
    if (!std::filesystem::is_regular_file(status)) {
        bytes.reason = user_picture_reason::notAFile;
        return bytes;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        bytes.reason = user_picture_reason::unreadable;
        return bytes;
    }
    if (size > userPictureMaxFileBytes) {
        bytes.reason = user_picture_reason::fileTooLarge;
        return bytes;
    }
    if (size == 0) {
        bytes.reason = user_picture_reason::empty;
        return bytes;
    }
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openForReading(path), &std::fclose);
    if (!file) {
        bytes.reason = openFailure(errno);
        return bytes;
    }
    bytes.data.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!bytes.data) {
        bytes.reason = decode_reason::outOfMemory;
        return bytes;
    }
    // A file that shrank since its size was taken is decoded as far as it goes.
    bytes.size = std::fread(bytes.data.get(), 1, static_cast<std::size_t>(size), file.get());
    if (std::ferror(file.get()) || bytes.size == 0) {
        bytes.data.reset();
        bytes.reason = user_picture_reason::unreadable;
    }
    return bytes;
}

DecodeResult decodeBmpPicture(const std::uint8_t* data, std::size_t size) {
    auto picture = std::unique_ptr<Picture>(new (std::nothrow) Picture);
    if (!picture) {
        return DecodeResult::failure(decode_reason::outOfMemory);
    }
    switch (decodeBmp(data, size, *picture)) {
    case BmpDecodeResult::ok:
        break;
    case BmpDecodeResult::unreadable:
        return DecodeResult::failure(decode_reason::truncated);
    case BmpDecodeResult::unknownFormat:
        return DecodeResult::failure(user_picture_reason::unsupportedBmp);
    case BmpDecodeResult::outOfMemory:
        // The decoder says so for sizes over its limit as well as for a failed allocation.
        return DecodeResult::failure(decode_reason::tooLarge);
    case BmpDecodeResult::conversionError:
        return DecodeResult::failure(user_picture_reason::corruptBmp);
    }
    DecodeResult result;
    result.picture = std::move(picture);
    return result;
}

}  // namespace

DecodeResult decodeUserPicture(const std::uint8_t* data, std::size_t size, std::int32_t minimumLongSide) {
    if (hasPngSignature(data, size)) {
        return decodePng(data, size);
    }
    if (hasJpegSignature(data, size)) {
        return decodeJpegMemory(data, size, minimumLongSide);
    }
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return decodeBmpPicture(data, size);
    }
    return DecodeResult::failure(size == 0 ? user_picture_reason::empty : user_picture_reason::unknownFormat);
}

DecodeResult loadUserPicture(const std::string& pathUtf8, std::int32_t maxSide) {
    const FileBytes bytes = readFile(pathUtf8);
    if (!bytes.data) {
        return DecodeResult::failure(bytes.reason);
    }
    const std::int32_t limit = powerOfTwoLimit(maxSide);
    const DecodeResult decoded = decodeUserPicture(bytes.data.get(), bytes.size, limit);
    if (!decoded) {
        return DecodeResult::failure(decoded.reason);
    }
    return scaleToPowerOfTwo(*decoded.picture, maxSide);
}
