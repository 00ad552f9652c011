/*
 * Drives FrameTimer from a hand-set clock, so that elapsed times can be checked against known
 * values, with the performance counter and with the millisecond clock. The clock has to be
 * installed before the timer is built, as the timer takes its start then; afterwards a test moves
 * the clock and asks again. The two conversion functions are also checked alone, and one test runs
 * on the real clock.
 */
#include "platform/sdl/test_seam.h"
#include "scene/frame_timer.h"

#include <gtest/gtest.h>

namespace {

class FrameTimerClock : public ::testing::Test {
protected:
    // Takes the clock out before the fixture, which owns it, is destroyed.
    void TearDown() override { platform_seam::installClock(nullptr); }
    platform_seam::ManualClock clock;
};

TEST_F(FrameTimerClock, HighResolutionMeasuresCounterTicks) {
    clock.frequency = 1000000;
    clock.counter = 5000000;
    platform_seam::installClock(&clock);
    FrameTimer timer;
    clock.counter += 250000;
    EXPECT_NEAR(timer.elapsedSeconds(), 0.25, 1e-7);
    clock.counter += 250000;
    EXPECT_NEAR(timer.elapsedSeconds(), 0.5, 1e-7);  // same start, non-decreasing
    timer.reset();
    EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 0.0);
    clock.counter += 10;
    EXPECT_NEAR(timer.elapsedSeconds(), 1e-5, 1e-11);
}

TEST_F(FrameTimerClock, UsesTheSinglePrecisionTickLength) {
    // One third has no exact float, so a timer that kept the tick length in double would give 1.0
    // and fail here.
    clock.frequency = 3;
    platform_seam::installClock(&clock);
    FrameTimer timer;
    clock.counter = 3;
    EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 3.0 * static_cast<double>(static_cast<float>(1.0 / 3.0)));
}

TEST_F(FrameTimerClock, MillisecondClockWithoutPerformanceCounter) {
    clock.hasPerformanceCounter = false;
    clock.milliseconds = 1000;
    clock.counter = 123456;  // must not be read in this mode
    platform_seam::installClock(&clock);
    FrameTimer timer;
    EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 0.0);  // two reads in one millisecond
    clock.milliseconds += 16;
    EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 16 * static_cast<double>(0.001f));
    timer.reset();
    clock.milliseconds += 1;
    EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), static_cast<double>(0.001f));
}

TEST_F(FrameTimerClock, MillisecondClockAcrossTheWrap) {
    clock.hasPerformanceCounter = false;
    clock.milliseconds = 0xFFFFFFF0u;
    platform_seam::installClock(&clock);
    FrameTimer timer;
    clock.milliseconds = 0x10;  // 32 ms later, after the wrap
    EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 32 * static_cast<double>(0.001f));
}

TEST(FrameTimerArithmetic, DifferencesAreSignedForTheCounterAndModularForMilliseconds) {
    // 100 - 300 is -200 ticks, times 0.5 gives -100; an unsigned difference would be huge instead.
    EXPECT_DOUBLE_EQ(highResolutionSeconds(100, 300, 0.5f), -100.0);
    // 5 - 0xFFFFFFFB modulo 2^32 is 10.
    EXPECT_DOUBLE_EQ(millisecondSeconds(5, 0xFFFFFFFBu, 1.0f), 10.0);
}

TEST(FrameTimerRealClock, MeasuresForwardFromZero) {
    FrameTimer timer;
    const double first = timer.elapsedSeconds();
    const double second = timer.elapsedSeconds();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
    EXPECT_LT(second, 1.0);
}

}  // namespace
