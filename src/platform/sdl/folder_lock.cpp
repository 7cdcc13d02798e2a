/*
 * Guards a folder with an exclusive flock on a file inside it. Take opens or creates that file,
 * tries the lock without blocking, and stores the descriptor only on success; the open descriptor
 * is what keeps the lock, and the destructor closes it. On failure the reason is left in error_.
 */
#include "platform/sdl/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files.h"

namespace engine {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome FolderLock::Take(const std::string& folder) {
    const std::string path = folder + "/" + kFolderLockName;
    // Opening an existing lock file changes nothing in it, so a second copy touches no file.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    // Only a missing file leads to creation; other errors, such as a symbolic link at the path, go
    // on to the report below with errno intact.
    if (fd < 0 && errno == ENOENT) {
        if (std::string err = MakeFolders(folder); !err.empty()) {
            error_ = err;
            return Outcome::Unavailable;
        }
        // Without O_EXCL, two copies creating the file at once both open it, and flock decides
        // between them.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    if (fd < 0) {
        error_ = "cannot open " + path + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error_ = "the game is already running with the data folder " + folder;
            return Outcome::HeldElsewhere;
        }
        error_ = "cannot lock " + path + ": " + std::strerror(err);
        return Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Held;
}

}  // namespace engine
