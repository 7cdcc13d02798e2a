#pragma once

#include <string>

#include "engine/draw_list.h"

namespace engine {

// The scene's name and, for each command of a frame, who drew it, where, and any text:
// {"scene":"Play","width":W,"height":H,"commands":[{"source":"01","kind":"image","x":..,
// "y":..,"w":..,"h":..,"text":".."}]}. Lets a browser test find a button or a dot as a
// player's eye would.
std::string FrameSummary(const std::string& scene, const DrawList& frame);

}  // namespace engine
