#pragma once

#include <string>

namespace engine {

// One copy of the game per data folder: two copies would save over each other's files. The lock
// is an flock on "unbroken.lock" in the folder, held until this object goes (or the process dies).
class FolderLock {
  public:
    enum class Outcome { Held, HeldElsewhere, Unavailable };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Creates the folder if needed and takes the lock without waiting. HeldElsewhere: another
    // copy runs on the folder. Unavailable: the folder cannot hold a lock (read-only, a file in
    // the way); `error` says why.
    Outcome Take(const std::string& folder);
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

// The name of the lock file inside the data folder.
inline constexpr const char* kFolderLockName = "unbroken.lock";

}  // namespace engine
