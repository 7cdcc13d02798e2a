#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/basic_stuff.h"
#include "menu_fixture.h"
#include "play_ui_fixture.h"
#include "screens/level_select/level_cell.h"
#include "state/gs.h"

namespace {

// A stored list may hold more records than the catalogue has levels: they stay in storage, but
// no way through the screens leads to a board for them.
void AddUnlockedRecordsBeyondTheCatalogue(int extra) {
    auto& list = GS::Inst->_detail._levelList;
    for (int i = 0; i < extra; ++i) {
        Level record;
        record.lvlNumber = static_cast<int>(list.size()) + 1;
        record.isUnlock = true;
        list.push_back(record);
    }
}

TEST(RecordsBeyondTheCatalogue, NextOnTheLastLevelShowsTheClearedPanel) {
    test::PlayUiFixture f;
    AddUnlockedRecordsBeyondTheCatalogue(3);
    f.Open(91);
    WinUI* popup = f.ShowPopup(3);
    ASSERT_NE(popup, nullptr);
    f.runner.Advance(WinUI::kLockSeconds + 0.05);
    popup->OnWinUIButtonClick("next");
    f.runner.Advance(WinUI::kRemoveAfter + 0.1);
    EXPECT_EQ(BasicStuff::LeveleNo, 91);
    ASSERT_TRUE(PlayingUI::Inst) << "no scene was loaded";
    EXPECT_TRUE(f.display().clearLevels->activeSelf());
}

TEST(RecordsBeyondTheCatalogue, TheirCellsOpenNoBoard) {
    menu_test::MenuGame game;
    game.ToDashboard();
    GS::Inst->_detail._levelList[91].isUnlock = true;
    AddUnlockedRecordsBeyondTheCatalogue(3);
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(5.0);  // the grid fills one cell per 0.05 s
    // The last two cells first: they leave the grid in place, so the last level can follow.
    struct Case {
        int id;
        const char* scene;
    };
    const Case cases[] = {{93, "Dashboard"}, {95, "Dashboard"}, {92, "Play"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        LevelCell* cell = game.Cell(c.id);
        ASSERT_NE(cell, nullptr);
        BasicStuff::LeveleNo = 0;
        cell->OnCellClick();
        game.runner.Advance(1);
        EXPECT_EQ(game.scene(), c.scene);
    }
    EXPECT_EQ(BasicStuff::LeveleNo, 91);
    BasicStuff::LeveleNo = 0;
}

}  // namespace

namespace {

TEST(RecordsBeyondTheCatalogue, AStoredLevelNumberAtTheIntegerLimitOpensNothing) {
    std::string data =
        "{\"_levelList\":[{\"lvlNumber\":1,\"starNumber\":0,\"isUnlock\":true},"
        "{\"lvlNumber\":-2147483648,\"starNumber\":0,\"isUnlock\":true}";
    for (int i = 3; i <= 92; ++i)
        data += ",{\"lvlNumber\":" + std::to_string(i) + ",\"starNumber\":0,\"isUnlock\":false}";
    data += "]}";
    menu_test::MenuGame game({720, 1280},
                             "{\"data\":" + nlohmann::json(data).dump() + ",\"first\":1}");
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(5.0);
    LevelCell* cell = game.Cell(0);
    ASSERT_NE(cell, nullptr) << "the record reads with its number clamped";
    BasicStuff::LeveleNo = 0;
    cell->OnCellClick();
    game.runner.Advance(1);
    EXPECT_EQ(game.scene(), "Dashboard");
    EXPECT_EQ(BasicStuff::LeveleNo, 0);
}

}  // namespace
