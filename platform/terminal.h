// Whether an output stream is a terminal, where a line can be written over.
#pragma once

#include <cstdio>

bool isTerminal(std::FILE* stream);
