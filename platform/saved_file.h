// A file just saved for the user, handed on where saving is not the end: a
// browser's program saves into its own memory, so the page offers the file
// as a download.
#pragma once

#include <string>

// Offers the file at `pathUtf8` to the user where the system needs that, and
// returns the name the user finds it by. On the desktop the file is where it
// was saved: nothing happens and the name is its path.
std::string offerSavedFile(const std::string& pathUtf8);
