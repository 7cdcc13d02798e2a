#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace test {

// A fresh folder under the system's temporary folder, removed with its contents when the value
// goes. Names carry the process id, so parallel test runs never share one. Without `create` the
// path is only reserved, for code that must make the folder itself.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "unbroken-test", bool create = true) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        if (create) std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken the owner's rights away; give them back so the folder goes.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace test
