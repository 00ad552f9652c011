/*
 * Collects the paths of one drop as UTF-8, asking for the count, then for each path's length and
 * text. Paths that come back empty are left out, so the result can be shorter than the count. The
 * drop handle is only read here; it is not released.
 */
#include "platform/dropped_files.h"

#ifdef _WIN32
#include <shellapi.h>
#endif

namespace {

constexpr UINT fileCountQuery = 0xFFFFFFFFu;

#ifdef _WIN32
// Windows paths are UTF-16; the ANSI call would lose what the code page lacks.
std::string droppedFilePath(HDROP drop, UINT index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    if (length == 0) {
        return {};
    }
    // The queried length leaves out the terminator, which the second call also writes, hence the
    // extra character.
    std::wstring wide(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, index, &wide[0], length + 1);
    const int wideLength = static_cast<int>(copied);
    // Measures only. The explicit length keeps the terminator out of the byte count, and so out of
    // the string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string path(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &path[0], bytes, nullptr, nullptr);
    return path;
}
#else
// The layer's code page is UTF-8.
std::string droppedFilePath(HDROP drop, UINT index) {
    const UINT length = DragQueryFileA(drop, index, nullptr, 0);
    if (length == 0) {
        return {};
    }
    std::string path(length + 1, '\0');
    // Shrinks the string to the bytes copied, dropping the terminator's place.
    path.resize(DragQueryFileA(drop, index, &path[0], length + 1));
    return path;
}
#endif

}  // namespace

std::vector<std::string> droppedFilePaths(HDROP drop) {
    std::vector<std::string> paths;
    if (!drop) {
        return paths;
    }
#ifdef _WIN32
    const UINT count = DragQueryFileW(drop, fileCountQuery, nullptr, 0);
#else
    const UINT count = DragQueryFileA(drop, fileCountQuery, nullptr, 0);
#endif
    for (UINT index = 0; index < count; ++index) {
        std::string path = droppedFilePath(drop, index);
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}
