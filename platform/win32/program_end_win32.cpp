// Windows releases what the program held as its process ends: nothing to do first.
#include "platform/program_end.h"

void endProgram() {}
