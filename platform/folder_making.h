// Folders made for the user's files: the screenshots' folder, and the folders
// that the command line writes its reports and shaders into.
#pragma once

#include "platform/result.h"

#include <string>

// True when the UTF-8 path is a folder (or a link to one).
bool isFolder(const std::string& pathUtf8);

// Makes one folder whose parent exists, with the default mode under the
// umask. Done when it is a folder afterwards (also when it already was);
// else "<path> is not a folder" (a file is in the way) or "cannot create
// <path>" with the system's cause where it has one ("permission denied" …).
Result<void> makeFolder(const std::string& folderUtf8);

// Makes the folder with its missing parents, outermost first, each as
// makeFolder does; the first that cannot be made is the reason.
Result<void> makeFolderWithParents(const std::string& folderUtf8);
