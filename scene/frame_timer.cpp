/*
 * Measures elapsed time on one of two clocks. The constructor picks the clock and its tick length
 * once, and every later reading and reset follows that choice, so a start value is only compared
 * with the clock it came from.
 */
#include "scene/frame_timer.h"

double highResolutionSeconds(LONGLONG now, LONGLONG start, float secondsPerTick) {
    // Subtracted as integers first, so a large counter value loses no ticks in the conversion to
    // double.
    return static_cast<double>(now - start) * static_cast<double>(secondsPerTick);
}

double millisecondSeconds(DWORD now, DWORD start, float secondsPerTick) {
    // From 0xFFFFFFF0 to 0x00000010 gives 32 ticks, 0.032 s at 0.001 s each.
    const DWORD ticks = now - start;  // modulo 2^32, so the wrap is measured correctly
    return static_cast<double>(ticks) * static_cast<double>(secondsPerTick);
}

FrameTimer::FrameTimer() {
    LARGE_INTEGER counterFrequency{};
    if (QueryPerformanceFrequency(&counterFrequency)) {
        frequency = counterFrequency.QuadPart;
        LARGE_INTEGER count{};
        QueryPerformanceCounter(&count);
        startCount = count.QuadPart;
        highResolution = true;
        secondsPerTick = static_cast<float>(1.0 / static_cast<double>(frequency));
    } else {
        highResolution = false;
        startMilliseconds = timeGetTime();
        frequency = 1000;
        secondsPerTick = 0.001f;
    }
}

double FrameTimer::elapsedSeconds() const {
    if (highResolution) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return highResolutionSeconds(now.QuadPart, startCount, secondsPerTick);
    }
    return millisecondSeconds(timeGetTime(), startMilliseconds, secondsPerTick);
}

// Only the start moves; the tick length stays as the constructor set it.
void FrameTimer::reset() {
    if (highResolution) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        startCount = now.QuadPart;
    } else {
        startMilliseconds = timeGetTime();
    }
}
