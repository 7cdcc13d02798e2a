#pragma once

namespace engine {
class Engine;
}

// Scene builders, registered by name by the app: the splash first, then "Dashboard" and "Play".
void BuildSplashScene(engine::Engine& engine);
void BuildDashboardScene(engine::Engine& engine);
void BuildPlayScene(engine::Engine& engine);
