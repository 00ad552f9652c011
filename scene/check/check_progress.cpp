#include "scene/check/check_progress.h"

#include <cstdio>
#include <string>

std::string CheckProgress::squaresChecked(int done, int total) {
    if (sinceStart.elapsedSeconds() < quietSeconds) {
        return {};
    }
    // As wide as the total, so a line written over leaves nothing behind.
    const int width = static_cast<int>(std::to_string(total).size());
    char line[96];
    // At the end the dots go, written over on a terminal.
    const char* after = done < total ? "..." : terminal ? "   " : "";
    std::snprintf(line, sizeof line, "layerfold --check: %*d of %d squares%s", width, done, total, after);
    shown = true;
    return terminal ? std::string("\r") + line : std::string(line) + "\n";
}

std::string CheckProgress::finished() const { return terminal && shown ? "\n" : ""; }
