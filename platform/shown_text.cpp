/*
 * Makes text fit to show, in two independent steps that work on bytes and leave their argument
 * unchanged. Escaping can lengthen a text, as one control byte becomes two or four characters. A
 * text that needs both is therefore escaped first if the length limit is to hold.
 */
#include "platform/shown_text.h"

#include "platform/path_separator.h"

#include <cstdio>

namespace {

constexpr const char* ellipsis = "...";
constexpr std::size_t ellipsisLength = 3;

}  // namespace

std::string escapedControlCharacters(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char character : text) {
        // Plain char may be signed; byte 0xC3 would then be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(character);
        switch (byte) {
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        case '\t': shown += "\\t"; break;
        case 0x1B: shown += "\\e"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                // Room for four characters and the null, as in \x07.
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02X", byte);
                shown += escape;
            } else {
                shown += character;
            }
        }
    }
    return shown;
}

std::string shortenedInMiddle(const std::string& text, std::size_t maxLength) {
    if (text.size() <= maxLength) {
        return text;
    }
    if (maxLength <= ellipsisLength) {
        return std::string(ellipsis, maxLength);
    }
    const std::size_t kept = maxLength - ellipsisLength;
    std::size_t lastPart = text.size();
    while (lastPart > 0 && !isPathSeparator(text[lastPart - 1])) {
        --lastPart;
    }
    // Without a separator the end gets the odd byte: a limit of 10 keeps 7, 3 from the start and 4
    // from the end.
    std::size_t endLength = kept - kept / 2;
    if (lastPart > 0) {
        // The separator counts with the last part: "C:/folder/a.txt" in 12 bytes keeps 9, 6 of
        // them for "/a.txt", giving "C:/.../a.txt".
        const std::size_t separatorOn = text.size() - (lastPart - 1);
        endLength = separatorOn < kept ? separatorOn : kept;
    }
    return text.substr(0, kept - endLength) + ellipsis + text.substr(text.size() - endLength);
}
