/*
 * Finds the user's pictures folder, makes the screenshot folder in it and picks a free file name
 * there. On Linux userPicturesFolder reads user-dirs.dirs, whose lines picturesFolderFromUserDirs
 * picks apart with readWord, and falls back on Pictures in the home folder; Windows is asked
 * directly. createScreenshotFolder takes that folder and makes what is missing, but creates a
 * pictures folder only inside the home folder. An empty string stands for "no folder" throughout.
 */
#include "platform/pictures_folder.h"

#include "platform/config_folder.h"
#include "platform/folder_making.h"
#include "platform/path_separator.h"
#include "platform/reasons.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#ifdef _WIN32
#include "platform/win32.h"

#include <knownfolders.h>
#include <shlobj.h>
#else
#include <cstdlib>
#include <fstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* picturesKey = "XDG_PICTURES_DIR";

bool isSpace(char character) {
    return character == ' ' || character == '\t';
}

// Length of a $HOME or ${HOME} at `at` that ends where a word may go on with
// a '/', or 0.
std::size_t homeReferenceAt(const std::string& line, std::size_t at, char quote) {
    // `at` may equal the line's length but not exceed it, or compare throws. The check of the next
    // character keeps $HOMEDIR from being read as $HOME followed by DIR.
    for (const char* reference : {"${HOME}", "$HOME"}) {
        const std::size_t length = std::char_traits<char>::length(reference);
        if (line.compare(at, length, reference) != 0) {
            continue;
        }
        const std::size_t next = at + length;
        if (next == line.size() || line[next] == '/' || line[next] == quote ||
            (quote == '\0' && isSpace(line[next]))) {
            return length;
        }
    }
    return 0;
}

// homeless is kept apart from unterminated because the caller drops an earlier value for the first
// and keeps it for the second.
enum class Word { ok, unterminated, homeless };

// Reads one shell word from `at`: double and single quotes, backslash
// escapes, and $HOME only at its start, where `home` replaces it.
// Unterminated for a quote left open, which the shell would refuse; homeless
// for $HOME when `home` is empty.
Word readWord(const std::string& line, std::size_t at, const std::string& home, std::string& word) {
    word.clear();
    char quote = '\0';
    if (at < line.size() && line[at] == '"') {
        quote = '"';
    }
    // Looks past an opening double quote for the reference. For "$HOME/Pictures" with home
    // /home/u, the word starts as /home/u, `at` skips the quote and $HOME, and the loop goes on
    // inside the quotes to add /Pictures.
    if (const std::size_t reference = homeReferenceAt(line, at + (quote ? 1 : 0), quote)) {
        if (home.empty()) {
            return Word::homeless;
        }
        word = withoutTrailingSlashes(home);
        if (word == "/") {
            word.clear();  // so that $HOME/Pictures does not become //Pictures
        }
        at += reference + (quote ? 1 : 0);
    } else {
        // Nothing was skipped, so the loop must meet the opening quote itself and set this again.
        quote = '\0';
    }
    for (; at < line.size(); ++at) {
        const char character = line[at];
        if (quote == '\'') {
            if (character == '\'') {
                quote = '\0';
            } else {
                word += character;
            }
        } else if (quote == '"') {
            if (character == '"') {
                quote = '\0';
            } else if (character == '\\' && at + 1 < line.size() &&
                       std::string("$`\"\\").find(line[at + 1]) != std::string::npos) {
                // Inside double quotes a backslash goes only before one of these four characters;
                // in "a\b" both it and the b stay.
                word += line[++at];
            } else {
                word += character;
            }
        } else if (isSpace(character)) {
            // An unquoted blank ends the word, and the rest of the line is ignored.
            break;
        } else if (character == '"' || character == '\'') {
            quote = character;
        } else if (character == '\\' && at + 1 < line.size()) {
            word += line[++at];
        } else {
            // A backslash that ends the line has nothing to escape and is kept here, as is a $HOME
            // further into the word, unexpanded.
            word += character;
        }
    }
    return quote == '\0' ? Word::ok : Word::unterminated;
}

#ifdef _WIN32
// A known folder's path as UTF-8, or empty.
std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR wide = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &wide))) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        // The count includes the terminator, so 1 is an empty path and 0 a failed conversion.
        if (bytes > 1) {
            folder.assign(static_cast<std::size_t>(bytes), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, &folder[0], bytes, nullptr, nullptr);
            folder.resize(static_cast<std::size_t>(bytes - 1));
        }
    }
    // Freed also on failure, as the call's contract asks.
    CoTaskMemFree(wide);
    return folder;
}
#else
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    // A session started without HOME still has a home in the user database.
    const passwd* user = getpwuid(getuid());
    // The entry lies in storage the C library may reuse; the returned string is a copy.
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    // The file is a few lines; a huge one is not a user-dirs file.
    constexpr std::size_t maxBytes = 1024 * 1024;
    char chunk[4096];
    // A file that cannot be opened skips the loop and gives empty text. The last, short read fails
    // the stream, but its bytes are still counted by gcount and appended.
    while (file && text.size() < maxBytes) {
        file.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    return text;
}
#endif

// The folders from just below `home` down to `folder` that do not exist yet,
// outermost first. False when `folder` does not lie inside the existing home
// folder, or climbs out of it with "..".
bool missingFoldersInsideHome(const std::string& folder, std::string home, std::vector<std::string>& missing) {
    while (home.size() > 1 && isPathSeparator(home.back())) {
        home.pop_back();
    }
    // A matching prefix is not enough: with home /home/u, the folder /home/user/x also begins with
    // it, but has an 's' where the separator must be. The length test comes first, so that index
    // is in range. A home that is the root keeps its separator and is refused.
    if (home.empty() || !isFolder(home) || folder.size() <= home.size() + 1 ||
        folder.compare(0, home.size(), home) != 0 || !isPathSeparator(folder[home.size()]) ||
        isPathSeparator(home.back())) {
        return false;
    }
    std::size_t partStart = home.size() + 1;
    while (partStart <= folder.size()) {
        std::size_t partEnd = partStart;
        while (partEnd < folder.size() && !isPathSeparator(folder[partEnd])) {
            ++partEnd;
        }
        const std::string part = folder.substr(partStart, partEnd - partStart);
        // The prefix test alone would let /home/u/../other through.
        if (part == "..") {
            return false;
        }
        const std::string upToPart = folder.substr(0, partEnd);
        // Empty parts come from doubled or trailing separators and, like ".", name no new folder.
        // With /home/u/a there, /home/u/a/b/c adds /home/u/a/b and then /home/u/a/b/c.
        if (!part.empty() && part != "." && !isFolder(upToPart)) {
            missing.push_back(upToPart);
        }
        partStart = partEnd + 1;
    }
    return true;
}

}  // namespace

std::string picturesFolderFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::string folder;
    std::size_t lineStart = 0;
    while (lineStart < userDirsText.size()) {
        std::size_t lineEnd = userDirsText.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = userDirsText.size();
        }
        std::string line = userDirsText.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::size_t at = 0;
        while (at < line.size() && isSpace(line[at])) {
            ++at;
        }
        const std::size_t keyLength = std::char_traits<char>::length(picturesKey);
        // The '=' must follow the key directly, so a longer key or a blank before the '=' does not
        // match. The length test also leaves readWord a start no further than the line's end.
        if (line.compare(at, keyLength, picturesKey) != 0 || at + keyLength >= line.size() ||
            line[at + keyLength] != '=') {
            continue;  // a comment, a blank line or another folder
        }
        std::string value;
        switch (readWord(line, at + keyLength + 1, home, value)) {
        case Word::ok:
            folder = value;  // the last assignment counts, as when the shell reads the file
            break;
        case Word::homeless:
            // Unlike a quote left open, this assignment counts, and so cancels an earlier one.
            folder.clear();
            break;
        case Word::unterminated:
            break;
        }
    }
    if (folder.empty() || folder[0] != '/') {
        return {};  // relative or empty
    }
    return withoutTrailingSlashes(folder);
}

std::string userPicturesFolder() {
#ifdef _WIN32
    return knownFolder(FOLDERID_Pictures);
#else
    const std::string home = homeFolder();
    const std::string config = xdgConfigFolder(std::getenv("XDG_CONFIG_HOME"), home);
    if (!config.empty()) {
        // A missing file reads as empty text, which gives no folder and leads to the fallback
        // below.
        const std::string folder = picturesFolderFromUserDirs(fileText(config + "/user-dirs.dirs"), home);
        if (!folder.empty()) {
            return folder;
        }
    }
    return homeSubfolder(home, "Pictures");
#endif
}

bool pathExists(const std::string& pathUtf8) {
#ifdef _WIN32
    return GetFileAttributesW(std::filesystem::u8path(pathUtf8).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    // lstat: a dangling link is a name in use too.
    struct stat status;
    return lstat(pathUtf8.c_str(), &status) == 0;
#endif
}

std::string screenshotFolder(const std::string& picturesFolder) {
    std::string folder = picturesFolder;
    // The root is trimmed to nothing and gets its separator back below. An empty folder would end
    // up there too, so createScreenshotFolder refuses it first.
    while (!folder.empty() && isPathSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder + pathSeparator + "Layerfold";
}

std::string screenshotPath(const std::string& picturesFolder, const std::tm& localTime,
                           bool (*exists)(const std::string&)) {
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0: year 124, month 0, day 5 at 14:03:09 gives
    // 20240105-140309.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", localTime.tm_year + 1900, localTime.tm_mon + 1,
                  localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    const std::string stem = screenshotFolder(picturesFolder) + pathSeparator + "layerfold-" + stamp;
    // Pictures of the same second get a number: no suffix first, then -2, -3 and so on to -1000.
    // If `exists` reports all of them taken, the result is empty.
    for (int number = 1; number <= 1000; ++number) {
        const std::string path = stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".png";
        if (!exists(path)) {
            return path;
        }
    }
    return {};
}

std::string userHomeFolder() {
#ifdef _WIN32
    return knownFolder(FOLDERID_Profile);
#else
    return homeFolder();
#endif
}

Result<void> createScreenshotFolder(const std::string& picturesFolder, const std::string& home) {
    if (picturesFolder.empty()) {
        return reason::noPicturesFolder;
    }
    // A pictures folder that is already there may lie anywhere; the home rule below holds just for
    // one that has to be made.
    if (!isFolder(picturesFolder)) {
        // Catches a file or a dangling link in the way, which would otherwise be taken for a
        // missing folder.
        if (pathExists(picturesFolder)) {
            return Reason(reason::notAFolder, picturesFolder);
        }
        std::vector<std::string> missing;
        if (!missingFoldersInsideHome(picturesFolder, home, missing)) {
            return Reason(reason::noPicturesFolderAt, picturesFolder);
        }
        // The list runs from the outermost folder inwards, as makeFolder needs the parent to
        // exist. After a failure the folders made so far stay.
        for (const std::string& folder : missing) {
            Result<void> made = makeFolder(folder);
            if (!made) {
                return made;
            }
        }
    }
    return makeFolder(screenshotFolder(picturesFolder));
}
