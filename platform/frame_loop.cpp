/*
 * Runs frames back to back on the caller's thread; the status stays 0 unless a frame writes it.
 */
#include "platform/frame_loop.h"

int runEachFrame(bool (*frame)(int& exitStatus)) {
    int exitStatus = 0;
    while (frame(exitStatus)) {
    }
    return exitStatus;
}
