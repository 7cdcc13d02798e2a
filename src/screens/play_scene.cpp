#include "screens/scenes.h"

#include "engine/engine.h"

// Placeholder until its owner builds the real scene.
void BuildPlayScene(engine::Engine& engine) { engine.CreateObject("Play"); }
