/*
 * Works out, as plain strings, where a user's settings live, without looking whether the places
 * exist. On Linux userStartupFile hands XDG_CONFIG_HOME and the home folder to xdgConfigFolder,
 * which falls back on homeSubfolder; on Windows it reads APPDATA. An empty string means no folder,
 * and each step passes it on instead of building a path from it.
 */
#include "platform/config_folder.h"

#include "platform/pictures_folder.h"

#include <cstdlib>

#ifdef _WIN32
#include "platform/win32.h"
#endif

#ifdef _WIN32
namespace {

// An environment variable as UTF-8, read through the wide API so that a
// name outside the ANSI code page arrives whole; empty when it is not set.
std::string environmentUtf8(const wchar_t* name) {
    const wchar_t* wide = _wgetenv(name);
    if (wide == nullptr || *wide == L'\0') {
        return {};
    }
    // With -1 the count includes the terminator, so "abc" gives 4 and is cut back to 3 below; 0 is
    // a failed conversion.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], bytes, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(bytes - 1));
    return text;
}
}  // namespace
#endif

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string homeSubfolder(const std::string& home, const char* name) {
    if (home.empty()) {
        return {};
    }
    const std::string base = withoutTrailingSlashes(home);
    // The root counts as empty here, or "/" would give "//.config".
    return (base == "/" ? "" : base) + "/" + name;
}

std::string xdgConfigFolder(const char* configHome, const std::string& home) {
    if (configHome != nullptr && configHome[0] == '/') {
        return withoutTrailingSlashes(configHome);
    }
    return homeSubfolder(home, ".config");
}

std::string userStartupFile() {
#ifdef _WIN32
    std::string appData = environmentUtf8(L"APPDATA");
    while (!appData.empty() && (appData.back() == '\\' || appData.back() == '/')) {
        appData.pop_back();
    }
    return appData.empty() ? "" : appData + "\\Layerfold\\init.txt";
#else
    const std::string folder = xdgConfigFolder(std::getenv("XDG_CONFIG_HOME"), userHomeFolder());
    return folder.empty() ? "" : folder + "/layerfold/init.txt";
#endif
}
