/*
 * Boots the whole game with LaunchOptions::directLevel set and checks that it lands on that
 * level's board, or on the dashboard when the index lies outside the catalogue. The chosen index
 * is shared through the static BasicStuff::LeveleNo, so the tests reset it before and after use.
 * The second test also taps out a solution on a locked level and follows the result from the board
 * into GS and the stored document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/main_script.h"
#include "core/basic_stuff.h"
#include "core/stroke_rules.h"
#include "state/gs.h"
#include "state/progress_document.h"
#include "support/game_runner.h"

namespace {

TEST(DirectLevel, OpensTheBoardOfThatLevelRightAfterTheGameStateStarts) {
    struct Case {
        int level;  // 0-based, as the launch options carry it
        const char* scene;
        size_t dots;
    };
    const Case cases[] = {
        {0, "Play", 3},
        {44, "Play", 24},
        {91, "Play", 14},
        {92, "Dashboard", 0},  // outside the catalogue: the dashboard instead of a broken board
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The static outlives a GameRunner, so the index left by the previous case could otherwise
        // pass for the one this launch set.
        BasicStuff::LeveleNo = 0;
        test::GameRunner game;
        app::LaunchOptions options;
        options.directLevel = c.level;
        game.BootGame(options);
        game.Frames(3);
        EXPECT_EQ(game.engine().sceneName(), c.scene);
        auto* board = game.FindComponent<MainScript>();
        if (c.dots == 0) {
            EXPECT_EQ(board, nullptr);
            continue;
        }
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(BasicStuff::LeveleNo, c.level);
        EXPECT_EQ(board->mapObject.size(), c.dots);
    }
    BasicStuff::LeveleNo = 0;
}

// A level opened from the command line need not be unlocked, and its solve counts like any other.
TEST(DirectLevel, ALockedLevelOpensAndItsSolveIsRecorded) {
    BasicStuff::LeveleNo = 0;
    test::GameRunner game;
    app::LaunchOptions options;
    options.directLevel = 2;
    game.BootGame(options);
    game.Frames(3);
    ASSERT_EQ(game.engine().sceneName(), "Play");
    ASSERT_TRUE(GS::Inst);
    EXPECT_FALSE(GS::Inst->_detail._levelList[2].isUnlock) << "fresh progress: level 3 is locked";
    auto* board = game.FindComponent<MainScript>();
    ASSERT_NE(board, nullptr);
    const auto& codes = BasicStuff::_pairLevel()[2];
    // The dots to tap are the first dot of the first code, then the second dot of each code. Codes
    // 0001, 0102, 0200 give 00, 01, 02, 00. This is a stroke only if each code starts where the
    // one before it ended.
    std::vector<std::string> path{std::string(core::FirstDotOf(codes.front()))};
    for (const auto& code : codes) path.emplace_back(core::SecondDotOf(code));
    for (const auto& name : path)
        for (auto& dot : board->mapObject)
            if (dot && dot->name() == name) game.Tap(game.ScreenOf(dot.get()));
    ASSERT_TRUE(board->gameOver);
    EXPECT_GE(GS::Inst->_detail._levelList[2].starNumber, 1);
    EXPECT_TRUE(GS::Inst->_detail._levelList[3].isUnlock) << "the next level opens";
    // Reads the document back from the preferences, so a solve kept in memory but not saved would
    // fail here.
    const state::ProgressRead stored =
        state::ReadProgress(game.engine().prefs().GetString("data", ""));
    ASSERT_TRUE(stored.detail) << stored.error;
    EXPECT_EQ(stored.detail->_levelList[2].starNumber, GS::Inst->_detail._levelList[2].starNumber)
        << "and stored";
    BasicStuff::LeveleNo = 0;
}

}  // namespace
