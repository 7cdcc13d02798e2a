#include "core/level_rating.h"

#include "services/gpgs_ids.h"

namespace core {

int StarRating(int totaljoin, int totaltime) {
    if (totaljoin >= totaltime) return 3;
    if (static_cast<float>(totaljoin) * 2.0f >= static_cast<float>(totaltime)) return 2;
    return 1;
}

std::string AchievementForLevel(int levelIndex) {
    // Tested top band first; whatever falls between 20 and 36 is the intermediate band.
    if (levelIndex > 65) return GPGSIds::achievement_king;
    if (levelIndex > 50) return GPGSIds::achievement_intermediate_master;
    if (levelIndex > 35) return GPGSIds::achievement_master;
    if (levelIndex <= 20) return GPGSIds::achievement_begginer;
    return GPGSIds::achievement_intermediate;
}

}  // namespace core
