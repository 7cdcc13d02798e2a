/*
 * Plays the game through its scenes as a player would: splash, dashboard, level grid, play and the
 * win popup. The first test solves level 1 and follows the popup into level 2, checking that
 * board, label and display are those of the new level. The second leaves play by each of two
 * routes and checks the dashboard it arrives at. The balance in GS::Inst and the level index in
 * BasicStuff outlive the scene changes, while the scene's own objects are looked up again after
 * each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/main_script.h"
#include "core/basic_stuff.h"
#include "core/stroke_rules.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/level_select/level_cell.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/win_ui.h"
#include "state/gs.h"
#include "support/game_fixture.h"

namespace {

using engine::Vec2;

// The game from its splash on, played through the menus.
class Player : public test::GameFixture {
  public:
    Player() : GameFixture(Start::Splash) {}
    // Null when the scene has no board, so a test can assert on it before it goes on to use
    // board().
    MainScript* boardOrNull() { return runner.FindComponent<MainScript>(); }
    // Drags one stroke through the dots of the level's stored solution.
    void Solve(int index) { DrawSolution(index, 6); }
};

TEST(PlayUiFlow, FromTheSplashThroughLevelOneIntoLevelTwo) {
    Player p;
    ASSERT_TRUE(p.WaitForScene("Dashboard", 8)) << "the splash never opened the dashboard";
    p.runner.Frames(2);
    engine::GameObject* menu = p.runner.Find("MainMenu");
    ASSERT_NE(menu, nullptr);
    p.Tap(menu->Find("PlayButton"));
    p.runner.Advance(0.5);
    LevelCell* first = p.Cell(1);
    ASSERT_NE(first, nullptr) << "the grid shows level 1";
    p.Tap(&first->gameObject());
    ASSERT_TRUE(p.WaitForScene("Play", 1));
    p.runner.Frames(2);

    ASSERT_NE(p.boardOrNull(), nullptr);
    // LeveleNo counts from 0 and the label from 1, so index 0 reads "Level 1".
    EXPECT_EQ(BasicStuff::LeveleNo, 0);
    EXPECT_EQ(p.LevelShown(), "Level 1");
    EXPECT_EQ(p.board().mapObject.size(), BasicStuff::_level()[0].size());

    p.Solve(0);
    ASSERT_TRUE(p.board().gameOver) << "the drag solved level 1";
    WinUI* popup = p.WaitFor<WinUI>(1);
    ASSERT_NE(popup, nullptr) << "the level-complete popup opened";
    EXPECT_EQ(GS::Inst->_detail._levelList[0].starNumber, 3);
    // The picture's index is one less than the star count: 3 stars select Number[2].
    EXPECT_EQ(popup->NumberImg->sprite, popup->Number[2]);
    // The popup ignores taps until its opening lock has run out, and the next scene is loaded only
    // once the popup is removed. Each wait adds a small margin to its constant.
    p.runner.Advance(WinUI::kLockSeconds + 0.05);
    p.Tap(p.runner.Find("WinNextButton"));
    p.runner.Advance(WinUI::kRemoveAfter + 0.1);

    EXPECT_EQ(p.scene(), "Play");
    EXPECT_EQ(BasicStuff::LeveleNo, 1);
    ASSERT_NE(p.boardOrNull(), nullptr);
    EXPECT_FALSE(p.board().gameOver);
    EXPECT_EQ(p.LevelShown(), "Level 2");
    EXPECT_EQ(p.board().mapObject.size(), BasicStuff::_level()[1].size());
    EXPECT_EQ(p.board().pairLevel.size(), BasicStuff::_pairLevel()[1].size());
    EXPECT_EQ(p.runner.FindComponent<WinUI>(), nullptr);
    // The popup pulls the canvas near, so the far distance here shows that level 2 started with a
    // display in its opening state.
    EXPECT_EQ(PlayingUI::Inst->_canvas->planeDistance, PlayingUI::kFarDistance);
}

// Every way from play back to the dashboard lands on a fresh main menu with the balance shown.
TEST(PlayUiFlow, BackToTheDashboardShowsAFreshMenuAndTheBalance) {
    struct Way {
        const char* name;
        std::function<void(test::GameRunner&)> leave;
    };
    auto tap = [](test::GameRunner& r, const char* name) {
        // The named object has to exist, because the result of Find is dereferenced directly.
        r.Tap(engine::RectOf(*r.Find(name)).ScreenCenter());
    };
    const Way ways[] = {
        {"back button", [tap](test::GameRunner& r) { tap(r, "BackButton"); }},
        {"popup back",
         [tap](test::GameRunner& r) {
             r.FindComponent<MainScript>()->ShowWinPopup();
             r.Advance(1.05);
             tap(r, "WinBackButton");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Player p;
        ASSERT_TRUE(p.WaitForScene("Dashboard", 8));
        // Changed after the first dashboard has opened and before play begins, so the dashboard
        // reached at the end must read 23 from the state when it is built.
        GS::Inst->starCount = 23;
        p.runner.engine().LoadScene("Play");
        ASSERT_TRUE(p.WaitForScene("Play", 1));
        p.runner.Frames(2);
        way.leave(p.runner);
        ASSERT_TRUE(p.WaitForScene("Dashboard", 1));
        p.runner.Frames(2);
        ASSERT_TRUE(DashboardScript::Inst);
        EXPECT_NE(p.runner.Find("MainMenu"), nullptr);
        EXPECT_EQ(DashboardScript::Inst->starTxt->text(), "23");
    }
}

}  // namespace
