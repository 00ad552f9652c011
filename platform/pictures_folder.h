// The user's pictures folder and the names of the screenshots saved under it.
#pragma once

#include "platform/result.h"

#include <ctime>
#include <string>

// The folder separator the user sees in paths: '\\' on Windows, '/' elsewhere.
#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

// The pictures folder a user-dirs.dirs file names (XDG_PICTURES_DIR="$HOME/…"
// or an absolute path; quotes, backslash escapes, comments and blank lines as
// the shell reads them; the last assignment counts), with `home` for a
// leading $HOME or ${HOME} and no trailing '/'. Empty when the text has no
// such line, or its value is relative, or it needs `home` and that is empty.
std::string picturesFolderFromUserDirs(const std::string& userDirsText, const std::string& home);

// The user's pictures folder as UTF-8. Linux: from
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs by default), else
// $HOME/Pictures; Windows: the Pictures known folder. Empty when there is no
// home folder to start from. The folder may not exist.
std::string userPicturesFolder();

// True when something (a file, a folder …) exists at the UTF-8 path.
bool pathExists(const std::string& pathUtf8);

// The folder under the pictures folder that screenshots go to: <folder>/Layerfold.
std::string screenshotFolder(const std::string& picturesFolder);

// <folder>/Layerfold/layerfold-YYYYMMDD-HHMMSS.png for `localTime`, or with
// -2, -3 … before ".png" while `exists` says the name is taken. Empty when
// 1000 names in a row are taken.
std::string screenshotPath(const std::string& picturesFolder, const std::tm& localTime,
                           bool (*exists)(const std::string&));

// The user's home folder as UTF-8: $HOME, else the user database's; on
// Windows the profile folder. Empty when there is none.
std::string userHomeFolder();

// Makes the Layerfold folder under the pictures folder. A missing pictures
// folder inside the existing `home` is made first, with its missing parents,
// as the desktop's user-dirs tools make it (the default mode under the
// umask); one elsewhere is not, since a wrong or unmounted path would then
// grow folders nobody asked for. Done when the Layerfold folder exists
// afterwards; else a reason such as "no pictures folder <path>",
// "<path> is not a folder" or "cannot create <path>: permission denied".
Result<void> createScreenshotFolder(const std::string& picturesFolder, const std::string& home);
