// What ends a folder's name in a path on this system.
#pragma once

inline bool isPathSeparator(char character) {
#ifdef _WIN32
    return character == '\\' || character == '/';
#else
    // A backslash is part of a name here.
    return character == '/';
#endif
}
