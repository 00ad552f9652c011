// The message queue of a layer that stands in for Windows: the messages the
// program posted and those made from the system's events, first in, first out.
#pragma once

#include "platform/win32.h"

#include <deque>

// PeekMessageA's answer from `posted`: false when it is empty, else the first
// message, taken off the queue with PM_REMOVE.
BOOL takeFirstMessage(std::deque<MSG>& posted, MSG* message, UINT removeFlags);
