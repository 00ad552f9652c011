/*
 * Tells whether a path is a folder and makes folders, reporting a refusal as a Reason.
 * makeFolderWithParents collects the missing levels with isFolder and has makeFolder make them one
 * by one. In makeFolder each platform's block leaves its error code in a variable of the same
 * name, which the shared code compares with nameTaken and then looks up in folderCauses.
 */
#include "platform/folder_making.h"

#include "platform/reasons.h"

#include <filesystem>
#include <vector>

#ifdef _WIN32
#include "platform/win32.h"
#else
#include <cerrno>

#include <sys/stat.h>
#endif

namespace {

// The refusals to make a folder whose cause is worth naming after its path.
struct FolderCause {
#ifdef _WIN32
    DWORD error;
#else
    int error;
#endif
    ReasonText cause;
};

#ifdef _WIN32
constexpr DWORD nameTaken = ERROR_ALREADY_EXISTS;
const FolderCause folderCauses[] = {
    {ERROR_ACCESS_DENIED, reason::permission},
    {ERROR_WRITE_PROTECT, reason::readOnly},
    {ERROR_DISK_FULL, reason::diskFull},
    {ERROR_HANDLE_DISK_FULL, reason::diskFull},
};
#else
constexpr int nameTaken = EEXIST;
const FolderCause folderCauses[] = {
    {EACCES, reason::permission}, {EPERM, reason::permission}, {EROFS, reason::readOnly},
    {ENOSPC, reason::diskFull},   {EDQUOT, reason::diskFull},
};
#endif

}  // namespace

bool isFolder(const std::string& pathUtf8) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(std::filesystem::u8path(pathUtf8).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    struct stat status;
    // stat follows links, so a link to a folder counts and a dangling one does not.
    return stat(pathUtf8.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
#endif
}

Result<void> makeFolder(const std::string& folderUtf8) {
    if (isFolder(folderUtf8)) {
        return {};
    }
#ifdef _WIN32
    if (CreateDirectoryW(std::filesystem::u8path(folderUtf8).c_str(), nullptr)) {
        return {};
    }
    const DWORD error = GetLastError();
#else
    if (mkdir(folderUtf8.c_str(), 0777) == 0) {
        return {};
    }
    // Saved at once, since the isFolder call below may overwrite errno.
    const int error = errno;
#endif
    if (error == nameTaken) {
        // Made by someone else meanwhile, or a file of that name.
        if (isFolder(folderUtf8)) {
            return {};
        }
        return Reason(reason::notAFolder, folderUtf8);
    }
    for (const FolderCause& row : folderCauses) {
        if (row.error == error) {
            return Reason(reason::cannotCreate, folderUtf8, row.cause);
        }
    }
    // A code outside the table still names the path, without a cause.
    return Reason(reason::cannotCreate, folderUtf8);
}

Result<void> makeFolderWithParents(const std::string& folderUtf8) {
    // Up to the nearest folder that is there, then down again making each.
    std::vector<std::string> missing;
    std::filesystem::path path = std::filesystem::u8path(folderUtf8);
    // With /home/u there, /home/u/a/b collects /home/u/a/b, then /home/u/a. A relative path can
    // end at its empty parent instead.
    while (!path.empty() && !isFolder(path.u8string())) {
        missing.push_back(path.u8string());
        const std::filesystem::path parent = path.parent_path();
        if (parent == path) {
            break;  // a root that is not there: its making fails below
        }
        path = parent;
    }
    // Walked backwards, because makeFolder needs the parent in place. The first failure ends the
    // walk, and folders already made stay.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (Result<void> made = makeFolder(*folder); !made) {
            return made;
        }
    }
    return {};
}
