/*
 * Answers count, length and copy queries on one drop's paths.
 */
#include "platform/drop_query.h"

#include <algorithm>
#include <cstring>

UINT answerDragQuery(const std::vector<std::string>& paths, UINT index, LPSTR buffer, UINT bufferLength) {
    if (index == 0xFFFFFFFFu) {
        return static_cast<UINT>(paths.size());
    }
    if (index >= paths.size()) {
        return 0;
    }
    const std::string& path = paths[index];
    if (!buffer) {
        return static_cast<UINT>(path.size());
    }
    if (bufferLength == 0) {
        return 0;
    }
    // A path cut to the buffer ends on a whole character, not inside a UTF-8 sequence.
    std::size_t length = std::min<std::size_t>(path.size(), bufferLength - 1);
    if (length < path.size()) {
        // path[length] is the first byte left out; if it continues a character, that character is
        // dropped whole. "aé" is 3 bytes: a 3-byte buffer has room for 2, which would split "é",
        // so only "a" is copied.
        while (length > 0 && (static_cast<unsigned char>(path[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}
