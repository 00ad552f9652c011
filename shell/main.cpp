// The program entry, the same on every system: MinGW's start-up code calls
// main for a windowed program as well.
#include "platform/heap_settings.h"
#include "platform/program_arguments.h"
#include "platform/program_end.h"
#include "platform/win32.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    keepFreedHeapMemory();
    const int status = runCommandLine(GetModuleHandleA(nullptr), programArguments(argc, argv));
    endProgram();
    return status;
}
