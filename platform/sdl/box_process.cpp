#include "platform/sdl/box_process.h"

#include <pthread.h>
#include <unistd.h>

#ifdef __linux__
#include <csignal>

#include <sys/prctl.h>
#endif

namespace {

// Written by the thread that shows the box, which is the one that forks.
bool boxShowing = false;
pid_t programBeforeFork = 0;

void beforeFork() { programBeforeFork = getpid(); }

void inChild() {
    if (!boxShowing) {
        return;
    }
#ifdef __linux__
    // The kernel sends the signal when the program is gone, whatever ended it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A program that ended before that call sends nothing any more.
    if (getppid() != programBeforeFork) {
        _exit(1);
    }
#endif
}

}  // namespace

BoxProcessEndsWithProgram::BoxProcessEndsWithProgram() {
    [[maybe_unused]] static const bool registered = pthread_atfork(beforeFork, nullptr, inChild) == 0;
    boxShowing = true;
}

BoxProcessEndsWithProgram::~BoxProcessEndsWithProgram() { boxShowing = false; }
