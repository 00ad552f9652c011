/*
 * Looks only at the first characters; the path need not exist.
 */
#include "platform/absolute_path.h"

bool isAbsolutePath(const std::string& path) {
#ifdef _WIN32
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
#else
    return !path.empty() && path[0] == '/';
#endif
}
