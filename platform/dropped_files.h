// Files dropped on a window (WM_DROPFILES).
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// The paths of the files in `drop`, UTF-8, in the order dropped; empty for a
// null drop. The drop stays the caller's to DragFinish.
std::vector<std::string> droppedFilePaths(HDROP drop);
