/*
 * Reports the broken condition and its place, then aborts without returning to the caller.
 */
#include "platform/programmer_error.h"

#include <cstdio>
#include <cstdlib>

void stopOnProgrammerError(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "layerfold: programmer error at %s:%d: %s (%s)\n", file, line, message, condition);
    // Flushed explicitly because abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}
