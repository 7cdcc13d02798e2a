#pragma once

namespace engine {
class Engine;
}

namespace app {

// Registers the game's scenes in their order: the splash (opened by Boot), "Dashboard", "Play".
void RegisterScenes(engine::Engine& engine);

}  // namespace app
