// The start-up file: window size, colour depth, full screen and language.
#pragma once

#include "shell/settings.h"

#include <cstdio>
#include <string>

// Reads one line of at most size - 1 bytes, as fgets does, and splits it into
// key and value: spaces and tabs dropped, the first '/' or newline ends the
// line, the first '=' separates key from value and further ones are dropped.
// `key` and `value` must hold `size` bytes each. False at the end of the file
// or on a read error; `line` is then empty and key and value are untouched.
bool readConfigLine(char* line, std::FILE* file, char* key, char* value, int size);

// The number in a value, read as atoi reads it: optional sign, then digits up
// to the first other character; no digits give 0. Values beyond the range of
// int are held at its limits.
int configNumber(const char* value);

struct StartupConfig {
    Settings settings;  // the built-in values with what the file changed
    bool askAboutFullscreen = false;  // the file is missing, or a fullscreen line asks for the question
};

// The start-up file to read: the user's own (see userStartupFile) when it is
// there, else data/init.txt in the working directory.
std::string startupFilePath();

// Reads the file startupFilePath names.
StartupConfig readStartupConfig();

// The same for a start-up file at another path (UTF-8).
StartupConfig readStartupConfigFrom(const char* path);
