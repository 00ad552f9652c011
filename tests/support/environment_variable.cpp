/*
 * Saves a variable's current value on construction, sets or unsets it, and puts the saved state
 * back on destruction, through one current/assign pair per platform. A variable that was absent is
 * kept as nullopt, so restoring unsets it rather than leaving it empty.
 */
#include "support/environment_variable.h"

#include <cstdlib>

#ifdef _WIN32
#include <filesystem>
#include <stdlib.h>
#endif

namespace {

#ifdef _WIN32
std::wstring wide(const std::string& utf8) { return std::filesystem::u8path(utf8).wstring(); }

std::optional<std::string> current(const std::string& name) {
    const wchar_t* value = _wgetenv(wide(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(value).u8string();
}

// An empty value unsets the variable here, as Windows has no empty ones.
void assign(const std::string& name, const std::optional<std::string>& value) {
    _wputenv_s(wide(name).c_str(), value ? wide(*value).c_str() : L"");
}
#else
std::optional<std::string> current(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    // Copied at once, because a later setenv may overwrite or free what getenv points to.
    return std::string(value);
}

void assign(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}
#endif

}  // namespace

// The old value is read in the initialiser list, before the body replaces it.
EnvironmentVariable::EnvironmentVariable(const char* variable, const char* value)
    : name(variable), previous(current(variable)) {
    assign(name, value ? std::optional<std::string>(value) : std::nullopt);
}

EnvironmentVariable::~EnvironmentVariable() { assign(name, previous); }
