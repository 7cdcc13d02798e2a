#include "screens/scenes.h"

#include "engine/engine.h"

// Placeholder until its owner builds the real scene.
void BuildDashboardScene(engine::Engine& engine) { engine.CreateObject("Dashboard"); }
