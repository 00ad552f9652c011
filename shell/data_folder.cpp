/*
 * Tests for data/ in the working directory and otherwise returns a reason holding the path tried.
 */
#include "shell/data_folder.h"

#include "platform/reasons.h"
#include "platform/shown_text.h"

#include <filesystem>
#include <string>
#include <system_error>

Result<void> findDataFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("data", error)) {
        return {};
    }
    const std::filesystem::path here = std::filesystem::current_path(error);
    // When the working directory can't be read, only the relative name is shown.
    const std::string lookedIn = error ? std::string("data") : (here / "data").u8string();
    return Reason(reason::noDataFolder, escapedControlCharacters(lookedIn));
}
