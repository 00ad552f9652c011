#include "platform/saved_file.h"

void offerSavedFile(const std::string&) {}
