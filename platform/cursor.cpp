/*
 * Steps the display counter just across zero, where visibility changes.
 */
#include "platform/cursor.h"

#include "platform/win32.h"

void setCursorVisible(bool visible) {
    if (visible) {
        while (ShowCursor(TRUE) < 0) {
        }
    } else {
        while (ShowCursor(FALSE) >= 0) {
        }
    }
}
