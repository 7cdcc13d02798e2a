#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scene_registry.h"
#include "platform/headless/headless_runner.h"
#include "state/gs.h"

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

    // Boots and runs until the splash has handed over to the first scene after it, with the game
    // state started; levels are opened from there, as a level cell would.
    void BootToFirstScene() {
        BootGame();
        for (int i = 0; i < 60 * 10 && !HandedOver(); ++i) Frames(1);
    }
    bool HandedOver() {
        const std::string& scene = engine().sceneName();
        return GS::Inst && !GS::Inst->_detail._levelList.empty() &&
               (scene == "Dashboard" || scene == "Play");
    }

  private:
    std::filesystem::path folder_;
};

}  // namespace test
