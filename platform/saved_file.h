// A file just saved for the user, handed on where saving is not the end: a
// browser's program saves into its own memory, so the page offers the file
// as a download.
#pragma once

#include <string>

// Offers the file at `pathUtf8` to the user where the system needs that;
// on the desktop the file is where it was saved, and nothing happens.
void offerSavedFile(const std::string& pathUtf8);
