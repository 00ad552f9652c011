#include "images/bmp_reader.h"

#include "platform/message_box.h"
#include "platform/reasons.h"
#include "platform/win32.h"

#include <cstdio>
#include <new>
#include <vector>

namespace {

constexpr const char* messageCaption = "Error";

void showFailure(const PictureResult& result, const char* path) {
    const std::string text = bmpFailureText(result, path);
    showMessageBox(GetFocus(), text.c_str(), messageCaption, MB_OK);
}

// Reads the whole file; false when it cannot be opened or read. Throws only bad_alloc.
bool readWholeFile(const char* path, std::vector<std::uint8_t>& contents) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"),
                                                               &std::fclose);
    if (file == nullptr) {
        return false;
    }
    constexpr std::size_t chunkSize = 65536;
    for (;;) {
        const std::size_t filled = contents.size();
        contents.resize(filled + chunkSize);
        const std::size_t count = std::fread(contents.data() + filled, 1, chunkSize, file.get());
        contents.resize(filled + count);
        if (count < chunkSize) {
            return std::ferror(file.get()) == 0;
        }
    }
}

}  // namespace

std::unique_ptr<Picture> readBmpFile(const char* path) {
    try {
        std::vector<std::uint8_t> contents;
        // An unopenable, unreadable or empty file all get the open-failure message.
        if (path == nullptr || !readWholeFile(path, contents) || contents.empty()) {
            showFailure(reason::unreadable, path);
            return nullptr;
        }
        PictureResult decoded = decodeBmp(contents.data(), contents.size());
        if (!decoded) {
            showFailure(decoded, path);
            return nullptr;
        }
        return std::move(decoded.value());
    } catch (const std::bad_alloc&) {
        // A literal text, so reporting the shortage needs no memory of its own.
        showMessageBox(GetFocus(), bmpOutOfMemoryText, messageCaption, MB_OK);
        return nullptr;
    }
}
