/*
 * Nothing needs offering here, so the given path comes back unchanged.
 */
#include "platform/saved_file.h"

std::string offerSavedFile(const std::string& pathUtf8) { return pathUtf8; }
