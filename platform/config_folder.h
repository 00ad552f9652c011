// Where a user's own settings live, so that they need no write access to the
// installed data: the XDG base directory rule on Linux, the roaming
// application data folder on Windows.
#pragma once

#include <string>

// `path` without the '/'s that end it; the root stays "/".
std::string withoutTrailingSlashes(std::string path);

// The folder `name` in `home` ("/name" when home is the root); empty when
// there is no home.
std::string homeSubfolder(const std::string& home, const char* name);

// The XDG configuration folder: `configHome` ($XDG_CONFIG_HOME) when it is an
// absolute path (the rule ignores an empty or relative one), else
// <home>/.config; no trailing '/'. Empty when neither gives a folder.
std::string xdgConfigFolder(const char* configHome, const std::string& home);

// The user's own start-up file as UTF-8, which may not exist. Linux:
// <XDG configuration folder>/layerfold/init.txt; Windows:
// %APPDATA%\Layerfold\init.txt. Empty when there is no folder to put it in.
std::string userStartupFile();
