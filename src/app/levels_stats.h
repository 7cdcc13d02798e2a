#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/level_parse.h"

namespace app {

// One row per level (dots, edges, closed, score and its parts), then the levels much easier
// than those around them. Returns how many levels could not be measured.
int WriteDifficultyTable(const std::vector<core::LevelData>& levels, std::ostream& out);

// `levels stats [FILE]`: the table for the built-in levels or a file in the export format. 0
// when every level was measured, 1 when one was not, 2 when the file cannot be read or parsed.
int LevelsStatsCommand(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
