#include "platform/message_queue.h"

BOOL takeFirstMessage(std::deque<MSG>& posted, MSG* message, UINT removeFlags) {
    if (posted.empty() || !message) {
        return FALSE;
    }
    *message = posted.front();
    if (removeFlags & PM_REMOVE) {
        posted.pop_front();
    }
    return TRUE;
}

#ifndef _WIN32
// Windows has its own. No character messages are made: the only receiver,
// the default procedure, would ignore them.
BOOL WINAPI TranslateMessage(const MSG* message) {
    return message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN);
}
#endif
