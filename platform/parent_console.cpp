/*
 * Attaches first, since CONOUT$ opens the console the process is attached to; without one, both
 * streams stay unchanged.
 */
#include "platform/parent_console.h"

#ifdef _WIN32
#include "platform/win32.h"

#include <cstdio>
#endif

void printToParentConsole() {
#ifdef _WIN32
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}
