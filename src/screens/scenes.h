#pragma once

namespace engine {
class Engine;
}

// Scene builders, registered by name by the app: the splash first, then "Dashboard" and "Play".
// directLevel >= 0 opens that 0-based level right after the game state starts.
void BuildSplashScene(engine::Engine& engine, int directLevel = -1);
void BuildDashboardScene(engine::Engine& engine);
void BuildPlayScene(engine::Engine& engine);
