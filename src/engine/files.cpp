/*
 * Reads, saves and tidies whole files through POSIX calls, handing failures back as text. ReadFile
 * wraps ReadStoredFile, while WriteFileAtomic and KeepAside both push their bytes through
 * WriteAll, which also drives the optional fault hook. The temporary names built from kTempMark
 * and FreshSuffix have the shape IsTemporaryFileName accepts, and RemoveLeftoverTemporaryFiles
 * deletes by that shape, so these must change together. No state is kept between calls.
 */
#include "engine/files.h"

#include <dirent.h>
#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kTempMark = ".tmp-";

std::string Reason(int err) {
    return std::strerror(err);
}

// Eight random hex digits; pid and randomness keep two copies of the game from sharing a name.
std::string FreshSuffix() {
    // GRND_NONBLOCK makes getrandom fail rather than wait when the kernel has no randomness ready.
    // A failed or short read falls back to the pid mixed with a stack address; a name that still
    // collides is caught by O_EXCL in WriteFileAtomic.
    unsigned int bits = 0;
#ifdef __EMSCRIPTEN__
    // The browser's crypto source; there is no getrandom there.
    if (::getentropy(&bits, sizeof bits) != 0)
#else
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits)
#endif
        bits = static_cast<unsigned int>(::getpid()) * 2654435761u ^
               static_cast<unsigned int>(reinterpret_cast<uintptr_t>(&bits));
    char buf[16];
    // Zero padding keeps the length at eight, which IsTemporaryFileName insists on: pid 1234 with
    // bits 0x2a gives "1234-0000002a".
    std::snprintf(buf, sizeof buf, "%08x", bits);
    return std::to_string(::getpid()) + "-" + buf;
}

// Loops because write may take fewer bytes than asked. On false, either *err holds an errno value
// or *stopped is set and *err is untouched; the descriptor stays open for the caller to close.
// With a hook and 150 bytes, full writes report 64, 128 and 150. Empty data succeeds without
// calling the hook.
bool WriteAll(int fd, const std::string& data, const WriteFault& fault, int* err, bool* stopped) {
    size_t written = 0;
    while (written < data.size()) {
        // Small chunks only matter to the fault hook, which may stop in the middle.
        const size_t chunk =
            fault ? std::min<size_t>(64, data.size() - written) : data.size() - written;
        const ssize_t n = ::write(fd, data.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        written += static_cast<size_t>(n);
        if (fault) {
            const int injected = fault(WriteStep::Wrote, written);
            if (injected == kStopLikeACrash) {
                *stopped = true;
                return false;
            }
            if (injected > 0) {
                *err = injected;
                return false;
            }
        }
    }
    return true;
}

}  // namespace

FileRead ReadStoredFile(const std::string& path, size_t limit) {
    FileRead result;
    // Non-blocking, so that a pipe planted at the path cannot hold the game at its start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        // ENOTDIR means that something on the way is not a folder, so the file cannot exist
        // either; the result keeps its default kind, Missing.
        if (err == ENOENT || err == ENOTDIR) return result;
        result.kind = FileRead::Kind::Unreadable;
        result.error = "cannot open " + path + ": " + Reason(err);
        return result;
    }
    struct stat info {};
    // The file exists from here on, so Unreadable stands until a complete read replaces it.
    result.kind = FileRead::Kind::Unreadable;
    if (::fstat(fd, &info) != 0) {
        result.error = "cannot examine " + path + ": " + Reason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = path + " is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > limit) {
        result.error = path + " is larger than " + std::to_string(limit) + " bytes";
    } else {
        std::string text;
        text.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        bool failed = false;
        // The size may change under us; read to the end, never past the limit.
        for (;;) {
            // Growing a full buffer keeps the requested count above zero, since a read of zero
            // bytes would look like the end of the file. The one byte beyond the limit exposes a
            // file that grew: with limit 100 and 100 bytes read, the buffer becomes 101, and a
            // further byte makes got exceed the limit.
            if (got == text.size()) {
                if (text.size() > limit) break;
                text.resize(std::min(limit + 1, text.size() + 4096));
            }
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.error = "cannot read " + path + ": " + Reason(errno);
                failed = true;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (!failed && got > limit) {
            result.error = path + " is larger than " + std::to_string(limit) + " bytes";
        } else if (!failed) {
            // Drops the spare room, or the tail of a file that shrank after fstat.
            text.resize(got);
            result.kind = FileRead::Kind::Read;
            result.text = std::move(text);
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    FileRead read = ReadStoredFile(path);
    if (read.kind == FileRead::Kind::Read) return std::move(read.text);
    // A Missing result carries no error text, so the message is made here.
    if (error)
        *error = read.kind == FileRead::Kind::Missing
                     ? "cannot open " + path + ": " + Reason(ENOENT)
                     : read.error;
    return std::nullopt;
}

std::string MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Only the error code tells failure: create_directories also returns false when the folder is
    // already there.
    if (ec) return "cannot create folder " + path + ": " + ec.message();
    return {};
}

// The last mark counts, and something must stand before it. For "save.json.tmp-1234-0000002a" the
// mark is at 9, the tail has 13 characters with its dash at 4, and 13 - 4 - 1 = 8 digits follow. A
// second dash in the tail fails the digit test.
bool IsTemporaryFileName(const std::string& name) {
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string tail = name.substr(mark + std::strlen(kTempMark));
    const size_t dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || tail.size() - dash - 1 != 8) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        if (i == dash) continue;
        if (!std::isxdigit(static_cast<unsigned char>(tail[i]))) return false;
    }
    return true;
}

// Must not run while a save into the same folder is under way: its temporary file matches too, and
// the rename would then fail. A folder that cannot be opened gives 0, and a file that cannot be
// removed is skipped and not counted.
int RemoveLeftoverTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryFileName(name)) continue;
        // unlink removes a planted link itself, never what it points at.
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::string WriteFileAtomic(const std::string& path, const std::string& data,
                            const WriteFault& fault) {
    const std::filesystem::path target(path);
    std::string temp;
    int fd = -1;
    // Only a name already taken is worth another try; any other error ends the loop with errno
    // intact for the message.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Extending the full path keeps the temporary file in the target's folder, because rename
        // cannot cross file systems.
        temp = path + kTempMark + FreshSuffix();
        // A fresh name, never an existing file or a planted link.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    // Messages name the file being saved: the temporary name changes with every save.
    if (fd < 0) return "cannot save " + path + ": " + Reason(errno);

    int err = 0;
    bool stopped = false;
    if (!WriteAll(fd, data, fault, &err, &stopped)) {
        ::close(fd);
        // The temporary file is left in place, as a killed process would leave it.
        if (stopped) return "save of " + path + " interrupted";
        ::unlink(temp.c_str());
        return "cannot save " + path + ": " + Reason(err);
    }
    // The bytes must reach the disk before the rename does, or a crash could leave the final name
    // on incomplete content.
    err = ::fsync(fd) != 0 ? errno : 0;
    if (!err && fault) {
        const int injected = fault(WriteStep::Synced, data.size());
        if (injected == kStopLikeACrash) {
            ::close(fd);
            return "save of " + path + " interrupted";
        }
        err = injected;
    }
    if (err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return "cannot save " + path + ": " + Reason(err);
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return "cannot replace " + path + ": " + Reason(err);
    }
    if (fault && fault(WriteStep::Renamed, data.size()) == kStopLikeACrash)
        return "write interrupted after replacing " + path;
    // A bare "save.json" has no parent path, so the current folder is synced. This sync makes the
    // rename itself last; its failure is not reported, since the new content is already in place.
    const std::string folder =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::optional<std::string> KeepAside(const std::string& stem, const std::string& suffix,
                                     const std::string& text, std::string* error) {
    // O_EXCL tests and claims a name in one step, so with "old-1.json" taken the text goes to
    // "old-2.json". A failed write removes its file, which frees the number again.
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = stem + std::to_string(n) + suffix;
        const int fd =
            ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            if (error) *error = "cannot create " + aside + ": " + Reason(errno);
            return std::nullopt;
        }
        int err = 0;
        bool stopped = false;
        const bool ok = WriteAll(fd, text, {}, &err, &stopped) && ::fsync(fd) == 0;
        // WriteAll fills err itself, so a zero here means fsync failed; errno must be read before
        // close can change it.
        if (!ok && !err) err = errno;
        ::close(fd);
        if (!ok) {
            ::unlink(aside.c_str());
            if (error) *error = "cannot write " + aside + ": " + Reason(err);
            return std::nullopt;
        }
        return aside;
    }
    if (error) *error = "too many kept copies beside " + stem;
    return std::nullopt;
}

}  // namespace engine
