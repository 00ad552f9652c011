// The wall-clock time in the user's time zone.
#pragma once

#include <ctime>

// `time` broken down in the local time zone (thread-safe on every system).
std::tm localTime(std::time_t time);
