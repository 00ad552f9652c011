// The user's own pictures coming in: from the command line at start and from
// files dropped on the window. A picture that cannot be read is told to the
// user with its name and the reason, and the program goes on with what it had.
#pragma once

#include "images/added_picture.h"
#include "platform/win32.h"

#include <string>
#include <vector>

// Reads each picture at `paths` and adds it to the shell's addedPictures; returns how
// many were added. Each one that cannot be read gets a message box owned by
// `owner`, and those that find the list full one box together.
int addPicturesFrom(const std::vector<std::string>& paths, HWND owner);

// The message for a picture that could not be added: "<path>: <reason>",
// the path's control characters written out.
std::string pictureFailureText(const std::string& path, const std::string& reason);
// The message for the pictures beyond the last that fits: how many were left
// out and the first three of their paths, written out as above.
std::string leftOutPicturesText(const std::vector<std::string>& leftOut);
