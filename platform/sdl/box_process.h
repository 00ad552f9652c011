// SDL draws an X11 message box in a child process of its own, forked while
// the program waits for the answer. Left alone, that child outlives a program
// killed meanwhile, and its box stays on the screen without an owner.
#pragma once

// While an object lives, a child forked by the program ends when the program
// does, however it ends (on Linux even by SIGKILL). Objects do not nest.
class BoxProcessEndsWithProgram {
public:
    BoxProcessEndsWithProgram();
    ~BoxProcessEndsWithProgram();
    BoxProcessEndsWithProgram(const BoxProcessEndsWithProgram&) = delete;
    BoxProcessEndsWithProgram& operator=(const BoxProcessEndsWithProgram&) = delete;
};
