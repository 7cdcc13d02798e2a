#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/level_parse.h"
#include "engine/image.h"

namespace app {

// Every level in a grid of cells: the figure, its dots, the start dot filled, the number above
// and the difficulty score under it.
engine::Image RenderLevelsSheet(const std::vector<core::LevelData>& levels);

// `levels sheet OUT.png`: the built-in levels. 0 when written, 1 when the file cannot be.
int WriteLevelsSheet(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
