// Runs a piece of a test in a forked child, for what must not touch the test
// process: another user, a private mount of a small file system. POSIX only.
#pragma once

#ifndef _WIN32

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child_process {

// What `task` returned in the child, or "(child failed)" when it did not end normally.
inline std::string run(const std::function<std::string()>& task) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "(no pipe)";
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return "(no fork)";
    }
    if (child == 0) {
        close(channel[0]);
        std::string answer;
        try {
            answer = task();
        } catch (...) {
            answer = "(exception)";
        }
        std::size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t written = write(channel[1], answer.data() + sent, answer.size() - sent);
            if (written <= 0) {
                _exit(1);
            }
            sent += static_cast<std::size_t>(written);
        }
        // No exit handlers: they belong to the test process.
        _exit(0);
    }
    close(channel[1]);
    std::string answer;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(channel[0], chunk, sizeof chunk);
        if (got > 0) {
            answer.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "(child failed)";
}

// In a child: becomes the user "nobody" (65534) when running as root, so that
// file permissions apply. False when that fails.
inline bool becomeUnprivileged() {
    if (geteuid() != 0) {
        return true;
    }
    return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0 && geteuid() == 65534;
}

}  // namespace child_process

#endif
