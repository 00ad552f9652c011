/*
 * Reads the start-up file's key=value lines into a StartupConfig that begins with the built-in
 * settings. readStartupConfigFrom takes one line at a time through readConfigLine, turns the value
 * into a number and stores it under the key it matches. Unknown keys are passed over, and a later
 * line overrides an earlier one for the same key.
 */
#include "shell/startup_config.h"

#include "platform/file_reading.h"
#include "shell/settings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Holds 99 characters and the terminator; the rest of a longer line is read as a line of its own.
constexpr int lineBufferSize = 100;

void lowerCaseAscii(char* text) {
    for (; *text; ++text) {
        if (*text >= 'A' && *text <= 'Z') {
            *text = static_cast<char>(*text - 'A' + 'a');
        }
    }
}

enum class FullscreenChoice { on, off, ask, none };

// Only the first character counts, so "yes" and "Y" mean the same; an empty value gives none.
FullscreenChoice fullscreenChoice(const char* value) {
    switch (value[0]) {
    case 'A': case 'a': case 'Y': case 'y': return FullscreenChoice::on;
    case 'N': case 'n': return FullscreenChoice::off;
    case 'M': case 'm': return FullscreenChoice::ask;
    default: return FullscreenChoice::none;
    }
}

}  // namespace

// `line`, `key` and `value` must each hold `size` bytes; the parts are never longer than the line,
// so they fit. "Width = 800 / px" gives "Width" and "800".
bool readConfigLine(char* line, std::FILE* file, char* key, char* value, int size) {
    if (size < 2 || !std::fgets(line, size, file)) {
        if (size > 0) {
            line[0] = '\0';
        }
        return false;
    }
    int keyLength = 0;
    int valueLength = 0;
    bool inValue = false;
    for (const char* byte = line; *byte; ++byte) {
        const char c = *byte;
        if (c == ' ' || c == '\t') {
            continue;
        }
        if (c == '\n' || c == '/') {
            break;
        }
        // Every equals sign is dropped, not just the first: "a=b=c" gives "a" and "bc".
        if (c == '=') {
            inValue = true;
        } else if (inValue) {
            value[valueLength++] = c;
        } else {
            key[keyLength++] = c;
        }
    }
    key[keyLength] = '\0';
    value[valueLength] = '\0';
    return true;
}

int configNumber(const char* value) {
    // Text that does not start with a number gives 0, which the reader below treats as not set for
    // the sizes and colour depth.
    const long number = std::strtol(value, nullptr, 10);
    if (number > INT_MAX) {
        return INT_MAX;
    }
    if (number < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

StartupConfig readStartupConfigFrom(const char* path) {
    StartupConfig config;
    std::FILE* file = openForReading(std::filesystem::u8path(path));
    if (!file) {
        // Without a file the built-in settings stand and the user is asked about full screen.
        config.askAboutFullscreen = true;
        return config;
    }
    Settings& read = config.settings;
    char line[lineBufferSize];
    char key[lineBufferSize];
    char value[lineBufferSize];
    while (readConfigLine(line, file, key, value, lineBufferSize)) {
        const int number = configNumber(value);
        // Keys match in any letter case, while the value keeps its own.
        lowerCaseAscii(key);
        if (std::strcmp(key, "width") == 0) {
            read.screenWidth = number;
        } else if (std::strcmp(key, "height") == 0) {
            read.screenHeight = number;
        } else if (std::strcmp(key, "colorbit") == 0) {
            read.colorBits = number;
        } else if (std::strcmp(key, "fullscreen") == 0) {
            switch (fullscreenChoice(value)) {
            case FullscreenChoice::on: read.fullscreen = true; break;
            case FullscreenChoice::off: read.fullscreen = false; break;
            case FullscreenChoice::ask: config.askAboutFullscreen = true; break;
            case FullscreenChoice::none: break;
            }
        } else if (std::strcmp(key, "language") == 0) {
            // The file numbers the languages in the order of Language.
            if (number >= 0 && number < languageCount) {
                read.language = static_cast<Language>(number);
            }
        }
    }
    std::fclose(file);
    // A zero, whether written or left by an unreadable value, falls back to the built-in one:
    // "width=abc" ends as 800.
    const Settings builtIn;
    if (read.screenWidth == 0) {
        read.screenWidth = builtIn.screenWidth;
    }
    if (read.screenHeight == 0) {
        read.screenHeight = builtIn.screenHeight;
    }
    if (read.colorBits == 0) {
        read.colorBits = builtIn.colorBits;
    }
    return config;
}
