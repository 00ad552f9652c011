#include "platform/sdl/text_encoding.h"

#include <iconv.h>

namespace {

// The length of the UTF-8 sequence at `text`, counting its lead byte and the
// continuation bytes that follow it, so a bad sequence is replaced as one.
size_t sequenceLength(const char* text, size_t left) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t length = 1;
    while (length < expected && length < left && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

size_t oneByte(const char*, size_t) { return 1; }

// Converts `text` with iconv; each character that cannot be converted (of
// `badLength` bytes) becomes one '?'. The text comes back unchanged when iconv
// lacks the pair.
std::string convert(const char* to, const char* from, const std::string& text, size_t bytesPerCharacter,
                    size_t (*badLength)(const char*, size_t)) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    std::string input = text;
    std::string output(text.size() * bytesPerCharacter + 1, '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
            continue;
        }
        const size_t skipped = badLength(in, inLeft);
        *out++ = '?';
        --outLeft;
        in += skipped;
        inLeft -= skipped;
    }
    iconv_close(converter);
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::string windows1250ToUtf8(const std::string& text) { return convert("UTF-8", "CP1250", text, 3, oneByte); }

std::string utf8ToWindows1250(const std::string& text) {
    return convert("CP1250", "UTF-8", text, 1, sequenceLength);
}
