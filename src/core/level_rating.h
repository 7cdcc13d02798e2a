#pragma once

// How a solve is judged: its stars by speed, and the band of its level.
namespace core {

// 3 stars when `totaljoin` (the stroke's point count: edges + 1) covers the seconds on the
// clock, 2 when twice it does, else 1. The doubled test is made in 32-bit float, as shipped.
int StarRating(int totaljoin, int totaltime);

// The bands of the catalogue, easiest first; each earns its own achievement.
enum class LevelBand { Beginner, Intermediate, Master, IntermediateMaster, King };

// The band of the level of 0-based index `levelIndex`. The completion asks only above index 8.
LevelBand BandOfLevel(int levelIndex);

}  // namespace core
