// How names the user gave are shown in lines, boxes and notices: control
// characters written out, so that a file name cannot break a line or send the
// terminal an escape sequence, and a long path shortened in its middle so
// that its last part stays readable. Pure text; nothing is drawn or printed.
#pragma once

#include <cstddef>
#include <string>

// `text` with each byte below 0x20 and 0x7F written as \n, \r, \t, \e or
// \xHH. Bytes from 0x80 up, such as UTF-8 letters, stay as they are.
std::string escapedControlCharacters(const std::string& text);

// `text` in at most `maxLength` bytes: when longer, its middle becomes "..."
// so that its start and everything from its last folder separator on stay
// whole. Where that last part alone is too long, its end is kept; a text
// without a separator keeps its start and its end.
std::string shortenedInMiddle(const std::string& text, std::size_t maxLength);
