// The program entry: on Windows the windowed-program entry point, elsewhere main.
#include "shell/program.h"

#ifdef _WIN32
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return runProgram(instance); }
#else
int main() { return runProgram(GetModuleHandleA(nullptr)); }
#endif
