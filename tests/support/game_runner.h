#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scene_registry.h"
#include "platform/headless/headless_runner.h"

namespace test {

// The whole game on the headless backend, with its data folder in a fresh temporary folder.
class GameRunner : public engine::HeadlessRunner {
public:
    GameRunner() {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("unbroken-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        platform().UseDataFolder(folder_.string());
    }
    ~GameRunner() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void BootGame(const app::LaunchOptions& options = {}) {
        Boot([&](engine::Engine& e) { app::RegisterScenes(e, options); });
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace test
