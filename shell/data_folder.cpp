#include "shell/data_folder.h"

#include "platform/shown_text.h"

#include <filesystem>
#include <system_error>

std::string missingDataFolderLine() {
    std::error_code error;
    if (std::filesystem::is_directory("data", error)) {
        return {};
    }
    const std::filesystem::path here = std::filesystem::current_path(error);
    const std::string lookedIn = error ? std::string("data") : (here / "data").u8string();
    return "layerfold: no data folder at " + escapedControlCharacters(lookedIn) +
           "; start Layerfold with the installed launcher (layerfold) or from the folder that holds data/, "
           "such as the repository root";
}
