/*
 * Turns a page address's query into the same CommandLine that typed options give. Each '&' part is
 * split at its '=', decoded, checked against the list of settings and rewritten as a
 * "--name=value" argument, and parseCommandLine then judges the values. The first problem found
 * becomes the error, but reading goes on to the end so that `embed` is known even for a refused
 * address.
 */
#include "shell/page_address.h"

#include "platform/shown_text.h"

#include <vector>

namespace {

// The settings an address takes: the command line's state options.
const char* const addressSettings[] = {"view",         "texture0", "texture1", "colour",   "color", "lighting",
                                       "swap",         "help-overlay", "language", "inspect", "renderer", "size"};
// Kept out of the list above because it is answered here and is not passed on to parseCommandLine.
const char* const embedSetting = "embed";

// The match is exact, case included. It also keeps options such as --export-glsl, which name
// files, from being reached through an address.
bool isSetting(const std::string& name) {
    for (const char* setting : addressSettings) {
        if (name == setting) {
            return true;
        }
    }
    return false;
}

// -1 marks a character that is no hex digit; 0 is a valid result, so callers test for >= 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// %XX as its byte and '+' as a space, as a form's address writes them;
// false for a '%' without two hex digits.
bool decoded(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '+') {
            out += ' ';
        } else if (text[at] != '%') {
            out += text[at];
        } else if (at + 2 < text.size() && hexDigit(text[at + 1]) >= 0 && hexDigit(text[at + 2]) >= 0) {
            // "%2C" gives 2 * 16 + 12 = 44, a comma. The loop then skips both digits, and the new
            // byte is not read again: "%2B" yields a plus sign, not a space.
            out += static_cast<char>(hexDigit(text[at + 1]) * 16 + hexDigit(text[at + 2]));
            at += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::string settingNames() {
    std::string names;
    for (const char* setting : addressSettings) {
        names += std::string(names.empty() ? "" : ", ") + setting;
    }
    return names + " and " + embedSetting;
}

// The prefix is added here, so `message` comes without it. Control characters are escaped because
// the message can quote decoded text from the address.
PageAddress refused(bool embed, const std::string& message) {
    PageAddress address;
    address.state.mode = RunMode::render;
    address.embed = embed;
    address.error = escapedControlCharacters("layerfold: " + message);
    return address;
}

}  // namespace

PageAddress readPageAddress(const std::string& query) {
    const std::string search = !query.empty() && query[0] == '?' ? query.substr(1) : query;
    // As if the options followed --render: the command line's rules, its
    // messages in the address's words.
    std::vector<std::string> arguments = {"--render", "page.png"};
    bool embed = false;
    std::string refusal;
    std::size_t start = 0;
    // With `<=` an empty query still makes one pass, whose empty part is skipped. After the last
    // part `start` is size + 1, which ends the loop.
    while (start <= search.size()) {
        std::size_t end = search.find('&', start);
        end = end == std::string::npos ? search.size() : end;
        const std::string part = search.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        std::string name;
        std::string value;
        // Splitting comes before decoding, so an encoded '&' or '=' stays inside its name or
        // value. Only the first '=' splits; later ones belong to the value.
        if (!decoded(part.substr(0, equals), name) ||
            (equals != std::string::npos && !decoded(part.substr(equals + 1), value))) {
            refusal = refusal.empty() ? "the address's '" + part + "' has a '%' without two hex digits" : refusal;
            continue;
        }
        if (name == embedSetting) {
            embed = true;
            const std::string valued = std::string(embedSetting) + " takes no value";
            // `embed` counts as set even with a value, so the refusal still carries it.
            refusal = refusal.empty() && equals != std::string::npos ? valued : refusal;
        } else if (!isSetting(name)) {
            const std::string unknown = "the address's '" + name + "' is no setting; it takes " + settingNames();
            refusal = refusal.empty() ? unknown : refusal;
        } else {
            // Joined with '=', a value cannot be taken for an option of its own: "size=640x480"
            // becomes "--size=640x480", and "lighting" becomes "--lighting". Order is kept, so the
            // last of repeated settings wins.
            arguments.push_back("--" + name + (equals == std::string::npos ? "" : "=" + value));
        }
    }
    if (!refusal.empty()) {
        return refused(embed, refusal);
    }
    const ParseResult parsed = parseCommandLine(arguments, nullptr, OptionSource::pageAddress);
    if (!parsed.ok()) {
        // The parser's message already starts with the prefix that refused() adds, so it is cut
        // off first.
        return refused(embed, parsed.error.substr(std::string("layerfold: ").size()));
    }
    PageAddress address;
    address.state = parsed.commandLine;
    address.embed = embed;
    return address;
}
