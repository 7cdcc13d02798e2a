#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/scene_registry.h"
#include "art/assets.h"
#include "platform/headless/headless_runner.h"
#include "state/gs.h"
#include "support/temp_folder.h"

namespace test {

// The whole game on the headless backend, with its data folder in a fresh temporary folder, or
// in one the test keeps across runs.
class GameRunner : public engine::HeadlessRunner {
  public:
    GameRunner() : owned_(std::in_place, "unbroken-test", false), folder_(owned_->path()) {
        UseFolder();
    }
    explicit GameRunner(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {
        UseFolder();
    }

    void BootGame(const app::LaunchOptions& options = {}) {
        // Made whole first, as the splash would find them on a device: frames here run far
        // ahead of the clock, and a splash waiting for a worker would move every timing.
        art::BuildAssets();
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
    void UseFolder() { platform().UseDataFolder(folder_.string()); }

    std::optional<TempFolder> owned_;
    std::filesystem::path folder_;
};

}  // namespace test
