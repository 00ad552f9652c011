// The line a long check keeps on standard error: once it has run for two
// seconds, how many of its squares it has judged, written over in place on
// a terminal and as a line of its own each time elsewhere (a log keeps every
// line). A check that ends sooner shows none.
#pragma once

#include "scene/frame_timer.h"

#include <functional>
#include <string>

// Told, as the check goes, how many squares of how many have their rows.
using SquaresChecked = std::function<void(int done, int total)>;

class CheckProgress {
public:
    static constexpr double quietSeconds = 2.0;

    // `sinceStart` measures from the check's start; `terminal`: the line is
    // written over in place.
    CheckProgress(const FrameTimer& sinceStart, bool terminal) : sinceStart(sinceStart), terminal(terminal) {}

    // What to write once `done` of `total` squares are judged; nothing
    // within the first two seconds.
    std::string squaresChecked(int done, int total);
    // What to write when the check ends: the line's end on a terminal where
    // the line was shown, else nothing.
    std::string finished() const;

private:
    const FrameTimer& sinceStart;
    bool terminal;
    bool shown = false;
};
