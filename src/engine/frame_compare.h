#pragma once

#include "engine/draw_list.h"

namespace engine {

// True when two frames would come out as the same pixels: the same size, clear colour,
// background and commands (images compared by identity; the `source` names do not draw).
// A screen that stands still is then neither rasterised nor uploaded again.
bool SameFrame(const DrawList& a, const DrawList& b);
// The same for one command.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);

}  // namespace engine
