/*
 * Looks up the start-up file's path afresh for each read, then parses that file.
 */
#include "shell/startup_file.h"

#include "platform/config_folder.h"

#include <filesystem>
#include <system_error>

std::string startupFilePath() {
    const std::string own = userStartupFile();
    std::error_code error;
    // With `error` passed, a failed lookup gives false instead of throwing.
    if (!own.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(own), error)) {
        return own;
    }
    return "data/init.txt";
}

StartupConfig readStartupConfig() { return readStartupConfigFrom(startupFilePath().c_str()); }
