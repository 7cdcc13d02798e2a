#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace test {

// A fresh folder under the temporary directory, removed with everything in it.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& tag = "unbroken-folder") {
        path = std::filesystem::temp_directory_path() /
               (tag + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Runs `body` in a child process as an ordinary user (nobody, when the tests run as root, so
// that file modes bind), with `folder` handed to that user. Returns the child's exit code.
inline int RunAsOrdinaryUser(const std::filesystem::path& folder,
                             const std::function<int()>& body) {
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return 90;
        if (::chown(folder.c_str(), kNobody, kNobody) != 0) return 90;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(91);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (root) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), 0, 0) != 0) return 92;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 93;
}

}  // namespace test
