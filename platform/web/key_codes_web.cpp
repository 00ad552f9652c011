#include "platform/web/key_codes_web.h"

#include "platform/win32.h"

#include <cstdlib>
#include <cstring>

namespace {

struct NamedKey {
    const char* code;
    int virtualKey;
};

// The keys named by position alone, on every layout.
const NamedKey namedKeys[] = {
    {"Numpad0", VK_NUMPAD0},
    {"Numpad1", VK_NUMPAD0 + 1},
    {"Numpad2", VK_NUMPAD0 + 2},
    {"Numpad3", VK_NUMPAD0 + 3},
    {"Numpad4", VK_NUMPAD0 + 4},
    {"Numpad5", VK_NUMPAD0 + 5},
    {"Numpad6", VK_NUMPAD0 + 6},
    {"Numpad7", VK_NUMPAD0 + 7},
    {"Numpad8", VK_NUMPAD0 + 8},
    {"Numpad9", VK_NUMPAD0 + 9},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadDivide", VK_DIVIDE},
    {"NumpadDecimal", VK_DECIMAL},
    {"NumpadEnter", VK_RETURN},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"Escape", VK_ESCAPE},
    {"Enter", VK_RETURN},
    {"Space", VK_SPACE},
    {"Tab", VK_TAB},
    {"Backspace", VK_BACK},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
};

bool startsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

// The letter of a one-character Latin key, upper case, or 0.
int latinLetter(const char* key) {
    if (key[0] == '\0' || key[1] != '\0') {
        return 0;
    }
    if (key[0] >= 'a' && key[0] <= 'z') {
        return key[0] - 'a' + 'A';
    }
    return key[0] >= 'A' && key[0] <= 'Z' ? key[0] : 0;
}

}  // namespace

int virtualKeyFor(const char* code, const char* key) {
    // Windows names the number row by its position on every layout.
    if (startsWith(code, "Digit") && code[5] >= '0' && code[5] <= '9' && code[6] == '\0') {
        return code[5];
    }
    if (startsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0') {
        // Letters follow the layout (the key labelled Z gives 'Z'); a layout
        // of another script has no Latin letter there, and the position names it.
        const int letter = latinLetter(key);
        return letter ? letter : code[3];
    }
    if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = std::atoi(code + 1);
        return number >= 1 && number <= 12 ? VK_F1 + number - 1 : 0;
    }
    for (const NamedKey& named : namedKeys) {
        if (std::strcmp(named.code, code) == 0) {
            return named.virtualKey;
        }
    }
    return 0;
}
