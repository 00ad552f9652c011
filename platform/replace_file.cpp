#include "platform/replace_file.h"

#include "platform/reasons.h"

#include <cerrno>
#include <filesystem>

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

struct WriteErrorReason {
    int error;
    ReasonText reason;
};

const WriteErrorReason writeErrorReasons[] = {
    {ENOENT, reason::noFolder},
    {ENOTDIR, reason::noFolder},
    {EACCES, reason::permission},
    {EPERM, reason::permission},
    {EROFS, reason::readOnly},
    {ENOSPC, reason::diskFull},
#ifdef EDQUOT
    {EDQUOT, reason::diskFull},
#endif
    {ENOMEM, reason::outOfMemory},
};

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
        // Hidden, and not ending in the target's extension, so that nothing takes it for the file.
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
// crash the name holds the whole file. Closes the file in every case.
Result<void> finishFile(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) {
        const int error = errno;
        std::fclose(file);
        return reasonForWriteError(error);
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
        return reasonForWriteError(error);
    }
    // Some file systems report a failed write only when the file is closed.
    if (std::fclose(file) != 0) {
        return reasonForWriteError(errno);
    }
    return {};
}

Result<void> renameOver(const std::filesystem::path& temporary, const std::filesystem::path& target) {
#ifdef _WIN32
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return reason::noFolder;
    case ERROR_ACCESS_DENIED:
        return reason::permission;
    case ERROR_WRITE_PROTECT:
        return reason::readOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return reason::diskFull;
    default:
        return reason::cannotWrite;
    }
#else
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return reasonForWriteError(errno);
    }
    return {};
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

ReasonText reasonForWriteError(int error) {
    for (const WriteErrorReason& row : writeErrorReasons) {
        if (row.error == error) {
            return row.reason;
        }
    }
    return reason::cannotWrite;
}

Result<void> writeFileReplacing(const std::string& pathUtf8, const std::function<Result<void>(std::FILE*)>& write) {
    const std::filesystem::path target = std::filesystem::u8path(pathUtf8);
    if (!target.has_filename()) {
        return reason::cannotWrite;
    }
    std::filesystem::path temporary;
    int error = 0;
    std::FILE* file = createTemporary(target, temporary, error);
    if (file == nullptr) {
        return reasonForWriteError(error);
    }
    Result<void> written = write(file);
    if (!written) {
        std::fclose(file);
    } else {
        written = finishFile(file);
    }
    if (written) {
        written = renameOver(temporary, target);
    }
    if (!written) {
        removeFile(temporary);
    }
    return written;
}

Result<void> writeTextReplacing(const std::string& pathUtf8, const std::string& text) {
    return writeFileReplacing(pathUtf8, [&text](std::FILE* file) -> Result<void> {
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
            return reasonForWriteError(errno);
        }
        return {};
    });
}
