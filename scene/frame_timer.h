// Seconds between two moments, for the frame rate: the performance counter
// where the machine has one, the millisecond clock otherwise.
#pragma once

#include "platform/win32.h"

// Seconds for a count of performance-counter ticks since `start`.
double highResolutionSeconds(LONGLONG now, LONGLONG start, float secondsPerTick);

// Seconds on the millisecond clock since `start`, across its 32-bit wrap.
double millisecondSeconds(DWORD now, DWORD start, float secondsPerTick);

class FrameTimer {
public:
    // Chooses the clock and starts the first measurement.
    FrameTimer();

    // Seconds since the start or the last reset; changes nothing.
    double elapsedSeconds() const;

    // Starts the next measurement now.
    void reset();

private:
    LONGLONG frequency = 0;
    float secondsPerTick = 0.0f;
    DWORD startMilliseconds = 0;
    bool highResolution = false;
    LONGLONG startCount = 0;
};
