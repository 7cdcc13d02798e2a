/*
 * Maps each level band to its achievement id.
 */
#include "services/achievements.h"

#include "services/gpgs_ids.h"

std::string AchievementForBand(core::LevelBand band) {
    switch (band) {
        case core::LevelBand::Beginner:
            return GPGSIds::achievement_begginer;
        case core::LevelBand::Intermediate:
            return GPGSIds::achievement_intermediate;
        case core::LevelBand::Master:
            return GPGSIds::achievement_master;
        case core::LevelBand::IntermediateMaster:
            return GPGSIds::achievement_intermediate_master;
        case core::LevelBand::King:
            return GPGSIds::achievement_king;
    }
    // Reached only by a value outside the listed bands. With no default case, compilers can warn
    // when a new band is left out of the switch.
    return GPGSIds::achievement_begginer;
}
