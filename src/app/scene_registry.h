#pragma once

namespace engine {
class Engine;
}

namespace app {

struct LaunchOptions {
    int directLevel = -1;  // 0-based level to open straight after the splash, or -1
};

// Registers the game's scenes in their order: the splash (opened by Boot), "Dashboard", "Play".
void RegisterScenes(engine::Engine& engine, const LaunchOptions& options = {});

}  // namespace app
