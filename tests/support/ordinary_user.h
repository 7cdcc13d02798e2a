#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace test {

// Runs `body` in a child process as an ordinary user (nobody, when the tests run as root, so
// that file modes bind), with `folder` handed to that user. Returns the child's exit code.
inline int RunAsOrdinaryUser(const std::filesystem::path& folder,
                             const std::function<int()>& body) {
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    const auto hand_over = [&](uid_t to) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), to, to) != 0) return false;
        return ::chown(folder.c_str(), to, to) == 0;
    };
    if (root && !hand_over(kNobody)) return 90;
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(91);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (root && !hand_over(0)) return 92;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 93;
}

}  // namespace test
