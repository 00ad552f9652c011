// The console the program was started from.
#pragma once

// A Windows program started from a console has none of its own: this sends
// standard output and error to the console that started it, if there is
// one. Elsewhere they already go there, and nothing changes.
void printToParentConsole();
