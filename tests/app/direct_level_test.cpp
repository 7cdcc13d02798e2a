#include <gtest/gtest.h>

#include "core/basic_stuff.h"
#include "board/main_script.h"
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

}  // namespace
