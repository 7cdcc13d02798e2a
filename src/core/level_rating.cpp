#include "core/level_rating.h"

namespace core {

int StarRating(int totaljoin, int totaltime) {
    if (totaljoin >= totaltime) return 3;
    if (static_cast<float>(totaljoin) * 2.0f >= static_cast<float>(totaltime)) return 2;
    return 1;
}

LevelBand BandOfLevel(int levelIndex) {
    // Tested top band first; whatever falls between 20 and 36 is the intermediate band.
    if (levelIndex > 65) return LevelBand::King;
    if (levelIndex > 50) return LevelBand::IntermediateMaster;
    if (levelIndex > 35) return LevelBand::Master;
    if (levelIndex <= 20) return LevelBand::Beginner;
    return LevelBand::Intermediate;
}

}  // namespace core
