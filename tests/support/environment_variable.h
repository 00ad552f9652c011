// An environment variable set or unset for a test, and put back afterwards.
#pragma once

#include <optional>
#include <string>

class EnvironmentVariable {
public:
    // `value` is UTF-8 (on Windows it reaches the wide environment whole);
    // null unsets the variable.
    EnvironmentVariable(const char* name, const char* value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};
