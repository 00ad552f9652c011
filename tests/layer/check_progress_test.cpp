// The check's progress line, its clock driven by hand through the layer's
// performance counter: nothing for a check that ends within two seconds;
// after that the count, written over on a terminal, a line each elsewhere.
#include "platform/sdl/test_seam.h"
#include "scene/check/check_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
    double seconds;  // since the check's start
    int done;
};

struct ProgressCase {
    const char* name;
    bool terminal;
    int total;
    std::vector<Step> steps;
    const char* written;  // every step's text, then the end's
};

const ProgressCase progressCases[] = {
    {"a check within two seconds, on a terminal", true, 232, {{0.0, 0}, {0.9, 74}, {1.999, 206}, {1.999, 232}}, ""},
    {"a check within two seconds, to a log", false, 232, {{0.0, 0}, {1.5, 128}, {1.999, 232}}, ""},
    {"a long check on a terminal",
     true,
     232,
     {{0.0, 0}, {1.2, 27}, {2.1, 74}, {5.5, 128}, {6.1, 232}},
     "\rlayerfold --check:  74 of 232 squares..."
     "\rlayerfold --check: 128 of 232 squares..."
     "\rlayerfold --check: 232 of 232 squares   "
     "\n"},
    {"a long check to a log",
     false,
     232,
     {{0.0, 0}, {1.2, 27}, {2.1, 74}, {5.5, 128}, {6.1, 232}},
     "layerfold --check:  74 of 232 squares...\n"
     "layerfold --check: 128 of 232 squares...\n"
     "layerfold --check: 232 of 232 squares\n"},
    {"a check slow from its first square", false, 9, {{2.5, 0}, {3.0, 9}},
     "layerfold --check: 0 of 9 squares...\n"
     "layerfold --check: 9 of 9 squares\n"},
};

class CheckProgressClock : public ::testing::Test {
protected:
    void SetUp() override { platform_seam::installClock(&clock); }
    void TearDown() override { platform_seam::installClock(nullptr); }
    platform_seam::ManualClock clock;
};

TEST_F(CheckProgressClock, ShowsTheCountOnlyAfterTwoSeconds) {
    for (const ProgressCase& row : progressCases) {
        clock.frequency = 1000000;
        clock.counter = 7000000;  // the check starts at some moment, not at zero
        const LONGLONG start = clock.counter;
        const FrameTimer sinceStart;
        CheckProgress progress(sinceStart, row.terminal);
        std::string written;
        for (const Step& step : row.steps) {
            clock.counter = start + static_cast<LONGLONG>(step.seconds * static_cast<double>(clock.frequency));
            written += progress.squaresChecked(step.done, row.total);
        }
        written += progress.finished();
        EXPECT_EQ(written, row.written) << row.name;
    }
}

}  // namespace
