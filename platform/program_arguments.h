// The arguments the program was started with.
#pragma once

#include <string>
#include <vector>

// The program's arguments after its name, as UTF-8: argv on Linux, the wide
// command line on Windows.
std::vector<std::string> programArguments(int argc, char** argv);
