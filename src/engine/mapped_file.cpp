/*
 * Gives read-only access to a file's bytes, through mmap or, under Emscripten, from a string
 * filled by ReadFile. Open returns the object or a text with the path and the cause. Moves hand
 * the map over, and Release unmaps it on destruction and before a move assignment.
 */
#include "engine/mapped_file.h"

#include <utility>

#include "engine/files.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace engine {

std::variant<MappedFile, std::string> MappedFile::Open(const std::string& path) {
    MappedFile file;
#if defined(__EMSCRIPTEN__)
    // The browser's files live in memory already: a map would be a copy too.
    std::string error;
    std::optional<std::string> bytes = ReadFile(path, &error);
    if (!bytes) return path + ": " + error;
    file.read_ = std::move(*bytes);
    file.size_ = file.read_.size();
#else
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the file type check below
    // then rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return path + ": " + std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        return path + ": " + std::strerror(err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return path + ": not a regular file";
    }
    file.size_ = static_cast<std::size_t>(info.st_size);
    // mmap refuses a zero length, so an empty file keeps a null map_ and data() falls back to the
    // empty read_.
    if (file.size_ > 0) {
        void* map = ::mmap(nullptr, file.size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            const int err = errno;
            ::close(fd);
            return path + ": " + std::strerror(err);
        }
        file.map_ = map;
    }
    ::close(fd);  // the map keeps the file
#endif
    return file;
}

// Nulling the source's map_ leaves one owner, so the region is unmapped once.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      read_(std::move(other.read_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Release();
        map_ = std::exchange(other.map_, nullptr);
        size_ = std::exchange(other.size_, 0);
        read_ = std::move(other.read_);
    }
    return *this;
}

MappedFile::~MappedFile() {
    Release();
}

void MappedFile::Release() {
#if !defined(__EMSCRIPTEN__)
    // Needs the length that was mapped, so size_ may only be replaced after this call.
    if (map_) ::munmap(map_, size_);
#endif
    map_ = nullptr;
}

const unsigned char* MappedFile::data() const {
    if (map_) return static_cast<const unsigned char*>(map_);
    return reinterpret_cast<const unsigned char*>(read_.data());
}

}  // namespace engine
