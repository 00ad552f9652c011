// The start-up file: window size, colour depth, full screen and language.
#pragma once

#include "shell/settings.h"

#include <cstdio>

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

// Reads the start-up file at `path` (UTF-8); a missing one gives the
// built-in values and the question.
StartupConfig readStartupConfigFrom(const char* path);
