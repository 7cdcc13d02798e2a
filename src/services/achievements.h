#pragma once

#include <string>

#include "core/level_rating.h"

// The game-services achievement that a solve in a level band earns.
std::string AchievementForBand(core::LevelBand band);
