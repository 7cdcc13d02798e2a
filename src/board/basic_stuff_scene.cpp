/*
 * Hands a scene change to the current engine, passing the name on unchanged.
 */
#include "core/basic_stuff.h"
#include "engine/engine.h"

void BasicStuff::LoadNextScene(const std::string& str) { engine::Engine::Current().LoadScene(str); }
