// Whether the system names a display to open windows on.
#pragma once

// False on X11 when DISPLAY is unset or empty, so no window can be opened;
// always true on Windows, which has its desktop.
bool displayNamed();
