// The X server's clipboard is one for all its clients, while ctest runs tests
// side by side under one server: a test that writes the clipboard and reads
// it back holds this lock meanwhile.
#pragma once

class DisplayClipboardLock {
public:
    // Waits until no other test process has the display's clipboard.
    DisplayClipboardLock();
    // The lock also goes with the process, however it ends.
    ~DisplayClipboardLock();
    DisplayClipboardLock(const DisplayClipboardLock&) = delete;
    DisplayClipboardLock& operator=(const DisplayClipboardLock&) = delete;

private:
    int lockFile = -1;
};
