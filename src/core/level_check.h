#pragma once

#include <string>
#include <vector>

#include "core/level_parse.h"

namespace core {

inline constexpr int kMaxDots = 100;           // two-digit dot names
inline constexpr double kEdgeClearance = 0.5;  // a dot keeps this far from edges it does not end
inline constexpr double kDotSpacing = 0.7;     // two dots keep this far apart (touch targets)

// One broken rule. level is the level's number, or 0 for the catalogue as a whole.
struct Violation {
    int level = 0;
    std::string message;
};

// "level 12: dot 03 lies 0.21 from edge 0104", or "catalogue: ..." for level 0.
std::string ToString(const Violation& v);

// The rules any level must keep: codes name existing, distinct dots and no code repeats an
// edge; every dot is on an edge; the codes form one chain; no two dots share a position; at
// most 100 dots; no dot near an edge it does not end, no overlapping edges, dots apart.
std::vector<Violation> CheckLevel(const LevelData& level);

// Every level, then that no two levels are the same figure (same segments, wherever placed).
std::vector<Violation> CheckLevels(const std::vector<LevelData>& levels);

// CheckLevels plus what holds for the built-in catalogue only: 92 levels with their dot and
// edge counts, the totals, 22 closed figures, the levels that share one dot layout, 3 to 24 dots
// and 3 to 32 edges, and coordinates on the 0.1 grid inside the board.
std::vector<Violation> CheckCatalogue(const std::vector<LevelData>& levels);

}  // namespace core
