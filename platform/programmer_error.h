// Programmer errors: a condition the code itself guarantees (an index inside
// its table, a result read on the side it does not hold). A debug build stops
// at the first broken one and says where; a release build checks nothing.
// Outside input (a file's bytes, a key the user pressed) is never asserted:
// it is handled where it comes in.
#pragma once

[[noreturn]] void stopOnProgrammerError(const char* condition, const char* message, const char* file, int line);

#ifdef NDEBUG
// sizeof keeps the condition compiled, so its names stay used, without evaluating it.
#define LAYERFOLD_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define LAYERFOLD_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : stopOnProgrammerError(#condition, message, __FILE__, __LINE__))
#endif
