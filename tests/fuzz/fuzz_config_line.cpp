// libFuzzer target: any bytes as the start-up file. The line reader and the
// settings it fills must neither crash nor read or write out of bounds, and
// every key and value it hands back must be terminated within its buffer.
#include "shell/startup_config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file) {
        return 0;
    }
    char line[100];
    char key[100];
    char value[100];
    while (readConfigLine(line, file, key, value, sizeof line)) {
        if (std::memchr(key, '\0', sizeof key) == nullptr || std::memchr(value, '\0', sizeof value) == nullptr) {
            std::abort();
        }
        configNumber(value);
    }
    std::fclose(file);
    return 0;
}
