#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "screens/level_select/level_cell.h"
#include "screens/level_select/levele_ui.h"
#include "screens/menu_fixture.h"

namespace {

using menu_test::MenuGame;

// What a cell shows for its record.
struct CellCase {
    int level;  // 1-based
    bool unlocked;
    int stars;
    bool lock, crown;
    std::vector<int> digits;  // empty: no number
};

const CellCase kCells[] = {
    {1, true, 0, false, false, {1}},     {2, false, 0, true, false, {}},
    {3, true, 2, false, false, {3}},     {4, true, 3, false, true, {4}},
    {5, false, 3, true, true, {}},       {9, true, 1, false, false, {9}},
    {10, true, 0, false, false, {1, 0}}, {11, false, 0, true, false, {}},
    {12, true, 3, false, true, {1, 2}},
};

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

TEST(MenuLevelSelect, CellsShowLocksNumbersAndCrownsByRecord) {
    MenuGame game;
    game.ToDashboard();
    std::vector<Level>& records = GS::Inst->_detail._levelList;
    for (const CellCase& c : kCells) {
        records[c.level - 1].isUnlock = c.unlocked;
        records[c.level - 1].starNumber = c.stars;
    }
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(0.2);
    const std::vector<engine::ImagePtr>& digits = GS::Inst->numberArr;
    for (const CellCase& c : kCells) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelCell* cell = game.Cell(c.level);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Shown(cell->lockObj), c.lock);
        EXPECT_EQ(Shown(cell->kingObj), c.crown);
        EXPECT_EQ(Shown(cell->singleObj), c.digits.size() == 1);
        EXPECT_EQ(Shown(cell->doubleObj), c.digits.size() == 2);
        if (c.digits.size() == 1) {
            EXPECT_EQ(cell->singleNumber->sprite, digits[c.digits[0]]);
        }
        if (c.digits.size() == 2) {
            EXPECT_EQ(cell->doubleNumber[0]->sprite, digits[c.digits[0]]);
            EXPECT_EQ(cell->doubleNumber[1]->sprite, digits[c.digits[1]]);
        }
    }
}

// Fresh progress: only the first level is open.
TEST(MenuLevelSelect, FreshProgressOpensOnlyLevelOne) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(5);
    const int total = static_cast<int>(GS::Inst->_detail._levelList.size());
    ASSERT_EQ(total, 92);
    for (int id = 1; id <= total; ++id) {
        LevelCell* cell = game.Cell(id);
        ASSERT_NE(cell, nullptr) << "level " << id;
        EXPECT_EQ(Shown(cell->lockObj), id != 1) << "level " << id;
    }
    EXPECT_EQ(game.Cell(1)->singleNumber->sprite, GS::Inst->numberArr[1]);
}

// One cell every 0.05 s of real time, in record order, and tappable while the rest come.
TEST(MenuLevelSelect, TheGridFillsTwentyCellsASecond) {
    MenuGame game;
    game.ToDashboard();
    game.TapOn("MainMenu", "PlayButton");
    ASSERT_TRUE(LeveleUI::Inst);
    game.runner.Frames(1);  // started
    auto count = [&] {
        std::vector<LevelCell*> cells;
        LeveleUI::Inst->gameObject().GetComponentsInChildren(cells);
        return static_cast<int>(cells.size());
    };
    EXPECT_EQ(count(), 1) << "the first cell comes at once";
    game.runner.Advance(1);
    EXPECT_NEAR(count(), 21, 1);
    std::vector<LevelCell*> cells;
    LeveleUI::Inst->gameObject().GetComponentsInChildren(cells);
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->id, static_cast<int>(i) + 1);

    game.TapOn("LevelCell");
    ASSERT_TRUE(game.RunUntilScene("Play", 1)) << "the first cell opens while the grid fills";
}

TEST(MenuLevelSelect, ALockedCellOnlyClicks) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    BasicStuff::LeveleNo = 0;
    LevelCell* locked = game.Cell(2);
    ASSERT_NE(locked, nullptr);
    const int clicks = game.Clicks();
    game.runner.Tap(game.CenterOf(&locked->gameObject()));
    EXPECT_EQ(game.Clicks(), clicks + 1);
    game.runner.Advance(1);
    EXPECT_EQ(game.scene(), "Dashboard");
    EXPECT_EQ(BasicStuff::LeveleNo, 0);
}

}  // namespace
