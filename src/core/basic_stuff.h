#pragma once

#include <string>
#include <vector>

#include "core/level_parse.h"
#include "engine/math.h"

// The built-in levels and the index of the level that the play scene builds. The tables are
// parsed from the level table on first use and never change afterwards.
class BasicStuff {
  public:
    // 0-based index of the current level; the player sees LeveleNo + 1. Not stored.
    static int LeveleNo;

    // Entry L: the dot positions of level L + 1, in dot order.
    static const std::vector<std::vector<engine::Vec2>>& _level();
    // Entry L: the edge codes of level L + 1, in solution order.
    static const std::vector<std::vector<std::string>>& _pairLevel();

    // Replaces the current scene by the named one at the end of the frame.
    static void LoadNextScene(const std::string& str);
};

namespace core {

// The built-in catalogue as levels numbered from 1, for the checker and the level tools.
std::vector<LevelData> CatalogueLevels();

}  // namespace core
