// Whether a path starts from a root of this system rather than from the
// current folder.
#pragma once

#include <string>

// "/…" on Linux; on Windows C:\…, C:/…, \\server\… and \… (the current
// drive's root).
bool isAbsolutePath(const std::string& path);
