// Windows the program draws in without ever showing them: the command line's
// renders, readouts and checks.
#pragma once

#include "platform/result.h"

// From now on windows are made for drawing unseen. On X11 that is on the X
// server DISPLAY names, and where none is named or none answers, on an
// offscreen EGL surface of the window's size, drawn by the same driver; the
// reason when there is neither. Windows and the browser always have a place
// to draw: done at once.
Result<void> prepareUnseenWindows();
