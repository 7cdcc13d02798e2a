#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace engine {

// A file's bytes, read-only, for as long as this lives. Mapped where the system maps files, so
// only the parts read become resident (most of a font is never read); read whole elsewhere.
// A mapped file cut short by someone else while mapped stops the program when the lost part
// is read: use it for files that are replaced, not rewritten in place (installed fonts).
class MappedFile {
  public:
    // The file's bytes, or why they cannot be had.
    static std::variant<MappedFile, std::string> Open(const std::string& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* data() const;
    std::size_t size() const { return size_; }

  private:
    MappedFile() = default;
    void Release();

    void* map_ = nullptr;  // when mapped
    std::size_t size_ = 0;
    std::string read_;  // when read whole
};

}  // namespace engine
