/*
 * Uses the reentrant conversions, which take their arguments in opposite orders.
 */
#include "platform/local_time.h"

std::tm localTime(std::time_t time) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}
