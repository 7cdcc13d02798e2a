/*
 * Checks the plain rules behind a completed level, without a board: stars from stroke length and
 * time, the band of a level, the achievement of a band, and the clock text. Band and achievement
 * are tested separately and then chained, as BandOfLevel feeds AchievementForBand. Most cases are
 * pairs on either side of a limit, so moving a limit by one makes a test fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_clock.h"
#include "core/level_rating.h"
#include "services/achievements.h"
#include "services/gpgs_ids.h"

namespace {

TEST(Rating, StarsBySpeed) {
    struct Case {
        int totaljoin, totaltime, stars;
    };
    // Level 1 has 3 edges, so the stroke holds 4 points at completion.
    const std::vector<Case> cases = {
        {4, 0, 3},   {4, 4, 3},   {4, 5, 2},   {4, 8, 2},   {4, 9, 1}, {4, 600, 1},
        {11, 11, 3}, {11, 12, 2}, {11, 22, 2}, {11, 23, 1}, {1, 2, 2}, {1, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.totaljoin) + " points, " + std::to_string(c.totaltime) +
                     " s");
        EXPECT_EQ(core::StarRating(c.totaljoin, c.totaltime), c.stars);
    }
}

TEST(Rating, DoubledTestIsMadeInSinglePrecision) {
    // 16777217 has no float of its own and rounds to 16777216, twice 8388608: the float test
    // gives 2 stars where exact arithmetic would give 1.
    EXPECT_EQ(core::StarRating(8388608, 16777217), 2);
    // 16777218 does have its own float, since floats of this size go in steps of 2, so it stays
    // above the doubled limit.
    EXPECT_EQ(core::StarRating(8388608, 16777218), 1);
}

TEST(Rating, AchievementByLevelBand) {
    struct Case {
        int levelIndex;
        std::string id;
    };
    // Starts at index 9 because the board reports no achievement for the first nine levels,
    // although they belong to the lowest band as well.
    const std::vector<Case> cases = {
        {9, GPGSIds::achievement_begginer},
        {20, GPGSIds::achievement_begginer},
        {21, GPGSIds::achievement_intermediate},
        {35, GPGSIds::achievement_intermediate},
        {36, GPGSIds::achievement_master},
        {50, GPGSIds::achievement_master},
        {51, GPGSIds::achievement_intermediate_master},
        {65, GPGSIds::achievement_intermediate_master},
        {66, GPGSIds::achievement_king},
        {91, GPGSIds::achievement_king},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        EXPECT_EQ(AchievementForBand(core::BandOfLevel(c.levelIndex)), c.id);
    }
}

TEST(Rating, LevelBandsByIndex) {
    struct Case {
        int levelIndex;
        core::LevelBand band;
    };
    using core::LevelBand;
    // Indexes count from 0, and a new band begins at 21, 36, 51 and 66. The last index, 91, is
    // level 92.
    const std::vector<Case> cases = {
        {0, LevelBand::Beginner},
        {20, LevelBand::Beginner},
        {21, LevelBand::Intermediate},
        {35, LevelBand::Intermediate},
        {36, LevelBand::Master},
        {50, LevelBand::Master},
        {51, LevelBand::IntermediateMaster},
        {65, LevelBand::IntermediateMaster},
        {66, LevelBand::King},
        {91, LevelBand::King},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        EXPECT_EQ(core::BandOfLevel(c.levelIndex), c.band);
    }
}

TEST(Rating, EachBandEarnsItsOwnAchievement) {
    // The ids are spelled out here instead of taken from GPGSIds; a test against the constants
    // would go along with an accidental change to one of them.
    EXPECT_EQ(AchievementForBand(core::LevelBand::Beginner), "unbroken_achievement_beginner");
    EXPECT_EQ(AchievementForBand(core::LevelBand::Intermediate),
              "unbroken_achievement_intermediate");
    EXPECT_EQ(AchievementForBand(core::LevelBand::Master), "unbroken_achievement_master");
    EXPECT_EQ(AchievementForBand(core::LevelBand::IntermediateMaster),
              "unbroken_achievement_intermediate_master");
    EXPECT_EQ(AchievementForBand(core::LevelBand::King), "unbroken_achievement_king");
}

TEST(Clock, TextHasTwoDigitFields) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 75 seconds are 1 minute and 15. There is no hours field, so 6000 seconds read 100:00 and the
    // minutes simply widen.
    const std::vector<Case> cases = {
        {0, "00:00"},  {7, "00:07"},   {59, "00:59"},   {60, "01:00"},
        {75, "01:15"}, {599, "09:59"}, {5999, "99:59"}, {6000, "100:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(core::ClockText(c.seconds), c.text);
    }
}

}  // namespace
