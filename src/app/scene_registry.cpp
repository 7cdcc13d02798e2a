/*
 * Ties the scene names to the functions that build them.
 */
#include "app/scene_registry.h"

#include "engine/engine.h"
#include "screens/scenes.h"

namespace app {

void RegisterScenes(engine::Engine& engine, const LaunchOptions& options) {
    const int direct = options.directLevel;
    // Captures the level by value, as options may be a temporary gone before the scene is built.
    engine.RegisterScene("Splash", [direct](engine::Engine& e) { BuildSplashScene(e, direct); });
    engine.RegisterScene("Dashboard", BuildDashboardScene);
    engine.RegisterScene("Play", BuildPlayScene);
}

}  // namespace app
