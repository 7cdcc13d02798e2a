#pragma once

#include <string>

// How a solve is judged: its stars by speed, and the achievement of its level band.
namespace core {

// 3 stars when `totaljoin` (the stroke's point count: edges + 1) covers the seconds on the
// clock, 2 when twice it does, else 1. The doubled test is made in 32-bit float, as shipped.
int StarRating(int totaljoin, int totaltime);

// The achievement id earned by solving the level of 0-based index `levelIndex`. The completion
// asks only above index 8.
std::string AchievementForLevel(int levelIndex);

}  // namespace core
