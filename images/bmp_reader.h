// Reads .bmp files into 24-bit RGB pictures, telling the user when it cannot.
#pragma once
#include "images/bmp_decoder.h"

#include <memory>

// Reads and decodes the file at `path`. On failure shows one message box of its own
// and returns nothing.
std::unique_ptr<Picture> readBmpFile(const char* path);
