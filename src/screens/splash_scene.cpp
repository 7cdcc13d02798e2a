#include "screens/scenes.h"

#include "engine/engine.h"

// Placeholder until its owner builds the real scene.
void BuildSplashScene(engine::Engine& engine) { engine.CreateObject("Splash"); }
