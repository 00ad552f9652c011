/*
 * Judges by the environment alone, without connecting to the display.
 */
#include "platform/display_name.h"

#ifndef _WIN32
#include <cstdlib>
#endif

bool displayNamed() {
#ifdef _WIN32
    return true;
#else
    const char* display = std::getenv("DISPLAY");
    return display && *display != '\0';
#endif
}
