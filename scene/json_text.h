// Text for the JSON the program prints and writes.
#pragma once

#include <string>

// A JSON string: quotes, backslashes and control bytes escaped.
std::string jsonString(const char* text);
