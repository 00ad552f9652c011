/*
 * Builds a quoted JSON string byte by byte, copying bytes from 0x20 up unchanged apart from quotes
 * and backslashes, so UTF-8 text passes through.
 */
#include "scene/json_text.h"

#include <cstdio>

std::string jsonString(const char* text) {
    std::string out = "\"";
    for (const char* at = text; *at != '\0'; ++at) {
        // As a signed char, a byte above 0x7F would be negative and be escaped as a control byte.
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += *at;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += *at;
        }
    }
    return out + "\"";
}
