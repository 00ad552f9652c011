/*
 * Opens with the path's native character type: wide on Windows, bytes elsewhere.
 */
#include "platform/file_reading.h"

std::FILE* openForReading(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}
