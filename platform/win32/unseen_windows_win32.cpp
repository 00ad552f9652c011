// Windows draws in a window that is never shown on the desktop it always has.
#include "platform/unseen_windows.h"

Result<void> prepareUnseenWindows() { return {}; }
