// The program entry: on Windows the windowed-program entry point, elsewhere main.
#include "shell/command_line.h"
#include "shell/program.h"

#ifdef _WIN32
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runCommandLine(instance, programArguments(0, nullptr));
}
#else
int main(int argc, char** argv) { return runCommandLine(GetModuleHandleA(nullptr), programArguments(argc, argv)); }
#endif
