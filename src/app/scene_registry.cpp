#include "app/scene_registry.h"

#include "engine/engine.h"
#include "screens/scenes.h"

namespace app {

void RegisterScenes(engine::Engine& engine, const LaunchOptions& /*options*/) {
    engine.RegisterScene("Splash", BuildSplashScene);
    engine.RegisterScene("Dashboard", BuildDashboardScene);
    engine.RegisterScene("Play", BuildPlayScene);
}

}  // namespace app
