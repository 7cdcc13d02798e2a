/*
 * Checks the level grid: what a cell shows for its saved record, how the grid fills over time and
 * how cells answer taps. Tests that need a certain progress change the records in GS first and
 * open the grid afterwards, because the cells take their look from those records. The others rely
 * on fresh progress, where only level 1 is open. Positions are compared in screen coordinates,
 * which are also what the taps use.
 */
#include <algorithm>
#include <cmath>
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
    // What the cell should show. The crown goes with 3 stars even on a locked cell, as level 5 has
    // it, while the number is left out whenever the cell is locked.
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
    // A missing object counts as hidden. Only the object's own switch is looked at, not that of
    // its parents.
    return object && object->activeSelf();
}

TEST(MenuLevelSelect, CellsShowLocksNumbersAndCrownsByRecord) {
    MenuGame game;
    game.ToDashboard();
    // Taken by reference, so the writes below reach the live records; they must come before the
    // grid is opened.
    std::vector<Level>& records = GS::Inst->_detail._levelList;
    for (const CellCase& c : kCells) {
        records[c.level - 1].isUnlock = c.unlocked;
        records[c.level - 1].starNumber = c.stars;
    }
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(0.2);
    // Indexed by digit: level 12 has to show the images at 1 and 2, in that order.
    const std::vector<engine::ImagePtr>& digits = GS::Inst->numberArr;
    for (const CellCase& c : kCells) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelCell* cell = game.Cell(c.level);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Shown(cell->lockObj), c.lock);
        EXPECT_EQ(Shown(cell->kingObj), c.crown);
        // A locked cell has no digits, so both the one-digit and the two-digit holder must be
        // hidden.
        EXPECT_EQ(Shown(cell->singleObj), c.digits.size() == 1);
        EXPECT_EQ(Shown(cell->doubleObj), c.digits.size() == 2);
        if (c.digits.size() == 1) {
            EXPECT_EQ(cell->singleNumber->sprite, digits[c.digits[0]]);
        }
        if (c.digits.size() == 2) {
            EXPECT_EQ(cell->doubleNumber[0]->sprite, digits[c.digits[0]]);
            EXPECT_EQ(cell->doubleNumber[1]->sprite, digits[c.digits[1]]);
        }
        // The rating of the last solve, in small stars under the number of an open cell.
        int rated = 0;
        for (const auto& star : cell->ratingStars) rated += Shown(star);
        // Level 5 is locked with 3 stars in its record, and still must show none of them.
        EXPECT_EQ(rated, c.unlocked ? c.stars : 0);
    }
}

// The lit stars stand in a row centred under the number, however many there are.
TEST(MenuLevelSelect, RatingStarsAreCentredUnderTheNumber) {
    MenuGame game;
    game.ToDashboard();
    std::vector<Level>& records = GS::Inst->_detail._levelList;
    // Levels 1 to 3 get 1 to 3 stars, so the cell number below doubles as the number of stars
    // expected on it.
    for (int i = 0; i < 3; ++i) {
        records[static_cast<size_t>(i)].isUnlock = true;
        records[static_cast<size_t>(i)].starNumber = i + 1;
    }
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(0.3);
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        LevelCell* cell = game.Cell(stars);
        ASSERT_NE(cell, nullptr);
        const engine::Vec2 centre = game.CenterOf(&cell->gameObject());
        const engine::Vec2 digit =
            game.CenterOf(&(stars <= 9 ? cell->singleNumber : cell->doubleNumber[0])->gameObject());
        // Start values beyond any screen position, so the first star replaces both.
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < stars; ++i) {
            const engine::Vec2 at = game.CenterOf(cell->ratingStars[static_cast<size_t>(i)].get());
            // Screen y grows downwards, so a larger y lies lower.
            EXPECT_GT(at.y, digit.y) << "below the number";
            left = std::min(left, at.x);
            right = std::max(right, at.x);
        }
        // The middle of the outermost stars stands for the whole row; a single star is its own
        // middle and has no width to check.
        EXPECT_NEAR((left + right) / 2, centre.x, 1.0f);
        if (stars > 1) {
            EXPECT_GT(right - left, 10.0f) << "side by side, not stacked";
        }
    }
}

// A tap on a locked cell is answered: the lock shakes briefly and comes back to rest.
TEST(MenuLevelSelect, ALockedCellShakesItsLock) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(0.2);
    LevelCell* locked = game.Cell(2);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->lockShake);
    engine::GameObject& icon = locked->lockShake->gameObject();
    // Measured before the tap, as the reference both for the swing and for the return.
    const float rest = game.CenterOf(&icon).x;
    game.runner.Tap(game.CenterOf(&locked->gameObject()));
    float farthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // The absolute distance catches a swing to either side, and taking the largest of 30
        // frames means the peak need not fall on a known one.
        farthest = std::max(farthest, std::abs(game.CenterOf(&icon).x - rest));
        game.runner.Frames(1);
    }
    EXPECT_GT(farthest, 2.0f) << "the lock moved";
    EXPECT_FLOAT_EQ(game.CenterOf(&icon).x, rest) << "and came back to rest";

    LevelCell* open = game.Cell(1);
    ASSERT_NE(open, nullptr);
    // An open cell carries the shake too, so its standing still says something.
    ASSERT_NE(open->lockShake, nullptr);
    EXPECT_FALSE(open->lockShake->playing()) << "only the tapped cell's lock shakes";
}

// Fresh progress: only the first level is open.
TEST(MenuLevelSelect, FreshProgressOpensOnlyLevelOne) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    // 92 cells at one every 0.05 s take about 4.6 s, so the whole grid is there after 5.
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
    // Tapped directly, because this test has to watch the grid from its first frame.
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
    // The first cell plus 1 / 0.05 = 20 more make 21; one either way allows for frame timing.
    EXPECT_NEAR(count(), 21, 1);
    std::vector<LevelCell*> cells;
    LeveleUI::Inst->gameObject().GetComponentsInChildren(cells);
    // The cells are collected in child order, so matching ids show that they were added in record
    // order without gaps.
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->id, static_cast<int>(i) + 1);

    game.TapOn("LevelCell");
    ASSERT_TRUE(game.RunUntilScene("Play", 1)) << "the first cell opens while the grid fills";
}

TEST(MenuLevelSelect, ALockedCellOnlyClicks) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    // Levels count from 1, so 0 can only remain if the tap chose no level.
    BasicStuff::LeveleNo = 0;
    LevelCell* locked = game.Cell(2);
    ASSERT_NE(locked, nullptr);
    const int clicks = game.Clicks();
    game.runner.Tap(game.CenterOf(&locked->gameObject()));
    EXPECT_EQ(game.Clicks(), clicks + 1);
    // Well beyond the 0.3 s fade that an open cell needs before the play scene loads.
    game.runner.Advance(1);
    EXPECT_EQ(game.scene(), "Dashboard");
    EXPECT_EQ(BasicStuff::LeveleNo, 0);
}

}  // namespace
