#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

// C stdio rather than streams: streams bring the whole locale library into the web build.
std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 14];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return text;
}

std::string MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return "cannot create folder " + path + ": " + ec.message();
    return {};
}

std::string WriteFileAtomic(const std::string& path, const std::string& data,
                            const WriteFault& fault) {
    const std::filesystem::path target(path);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp + ": " + std::strerror(errno);

    size_t written = 0;
    while (written < data.size()) {
        // Small chunks only matter to the fault hook, which may stop in the middle.
        const size_t chunk =
            fault ? std::min<size_t>(64, data.size() - written) : data.size() - written;
        const ssize_t n = ::write(fd, data.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string err = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            std::string message = "cannot write " + temp;
            message += ": ";
            message += err;
            return message;
        }
        written += static_cast<size_t>(n);
        if (fault && !fault(written)) {
            ::close(fd);
            return "write interrupted after " + std::to_string(written) + " bytes of " + temp;
        }
    }
    if (::fsync(fd) != 0) {
        const std::string err = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return "cannot sync " + temp + ": " + err;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string err = std::strerror(errno);
        ::unlink(temp.c_str());
        return "cannot replace " + path + ": " + err;
    }
    const std::string folder =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace engine
