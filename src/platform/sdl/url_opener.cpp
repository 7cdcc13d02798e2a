#include "platform/sdl/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/url_check.h"

namespace engine {

std::string OpenInBrowser(const std::string& url) {
    if (!IsWebUrl(url)) return "not an http(s) address: \"" + url + "\"";
    // Built before fork: the child only forks again and execs.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) return std::string("cannot start xdg-open: ") + std::strerror(errno);
    if (child == 0) {
        // The grandchild runs the opener and is adopted by init, so nothing is left to reap.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "cannot start xdg-open";
    return {};
}

}  // namespace engine
