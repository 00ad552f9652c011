/*
 * Collects the arguments from index 1 on, past the program's name; on Windows it splits the wide
 * command line itself and converts each piece.
 */
#include "platform/program_arguments.h"

#ifdef _WIN32
#include "platform/win32.h"
#endif

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
#ifdef _WIN32
    // argv holds the arguments in the ANSI code page, which cannot hold every name.
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        return arguments;
    }
    for (int index = 1; index < count; ++index) {
        // Length -1 counts the terminator too: "é" needs 3 bytes, and the string keeps 2 after
        // pop_back.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[index], -1, nullptr, 0, nullptr, nullptr);
        if (bytes <= 0) {
            continue;
        }
        std::string argument(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[index], -1, argument.data(), bytes, nullptr, nullptr);
        argument.pop_back();  // the terminator
        arguments.push_back(argument);
    }
    // The pointers and their strings share one block, so this single call frees them all.
    LocalFree(wide);
#else
    for (int index = 1; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
#endif
    return arguments;
}
