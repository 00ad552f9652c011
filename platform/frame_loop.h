// The main loop's frames, as the system wants them run.
#pragma once

// Calls `frame` until it returns false and returns the status it left. The
// desktop calls it in a loop; the browser once per animation frame, and this
// never returns there (the page stays).
int runEachFrame(bool (*frame)(int& exitStatus));
