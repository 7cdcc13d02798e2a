#pragma once

#include <tuple>
#include <vector>

#include "engine/json_record.h"

// Progress of one level.
struct Level {
    int lvlNumber = 0;   // 1-based
    int starNumber = 0;  // rating of the latest solve, 0 when never solved
    bool isUnlock = false;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("lvlNumber", &Level::lvlNumber),
                          engine::Field("starNumber", &Level::starNumber),
                          engine::Field("isUnlock", &Level::isUnlock)};
    }
};

// The progress document stored under "data".
struct LevelDetail {
    std::vector<Level> _levelList;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_levelList", &LevelDetail::_levelList)};
    }
};
