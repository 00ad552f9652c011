/*
 * Takes an exclusive flock on a file in the temporary directory whose name ends in DISPLAY, so
 * that processes on one display wait for each other. The constructor blocks until it has the lock
 * and aborts on failure.
 */
#include "support/clipboard_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

DisplayClipboardLock::DisplayClipboardLock() {
    const char* display = std::getenv("DISPLAY");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("layerfold-clipboard" + std::string(display ? display : "")))
            .string();
    lockFile = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFile < 0 || flock(lockFile, LOCK_EX) != 0) {
        std::perror(("lock " + path).c_str());
        std::abort();
    }
}

// Closing the descriptor releases the lock; the file itself stays for the next process.
DisplayClipboardLock::~DisplayClipboardLock() { close(lockFile); }
