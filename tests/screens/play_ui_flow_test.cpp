#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "board/main_script.h"
#include "core/stroke_rules.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/level_select/level_cell.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/win_ui.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace {

using engine::Vec2;

class Player {
  public:
    test::GameRunner runner;

    Player() { runner.BootGame(); }

    const std::string& scene() { return runner.engine().sceneName(); }
    bool WaitForScene(const std::string& name, double seconds) {
        for (double t = 0; t < seconds && scene() != name; t += engine::HeadlessRunner::kFrame)
            runner.Frames(1);
        return scene() == name;
    }
    template <class T>
    T* WaitFor(double seconds) {
        for (double t = 0; t < seconds && !runner.FindComponent<T>();
             t += engine::HeadlessRunner::kFrame)
            runner.Frames(1);
        return runner.FindComponent<T>();
    }
    void Tap(engine::GameObject* object) { runner.Tap(engine::RectOf(*object).ScreenCenter()); }
    LevelCell* Cell(int id) {
        std::vector<LevelCell*> cells;
        for (auto& root : runner.engine().roots()) root->GetComponentsInChildren(cells);
        for (LevelCell* c : cells)
            if (c->id == id && !c->gameObject().destroyed()) return c;
        return nullptr;
    }
    MainScript* board() { return runner.FindComponent<MainScript>(); }
    std::string LevelShown() {
        engine::GameObject* label = runner.Find("LevelText");
        return label ? label->GetComponent<engine::Text>()->text() : "";
    }
    // Drags one stroke through the dots of the level's stored solution.
    void Solve(int index) {
        const auto& codes = BasicStuff::_pairLevel()[static_cast<size_t>(index)];
        std::vector<std::string> path{std::string(core::FirstDotOf(codes.front()))};
        for (const auto& code : codes) path.emplace_back(core::SecondDotOf(code));
        std::vector<Vec2> points;
        for (const auto& name : path)
            for (auto& dot : board()->mapObject)
                if (dot && dot->name() == name) points.push_back(runner.ScreenOf(dot.get()));
        ASSERT_EQ(points.size(), path.size()) << "every dot of the solution is on the board";
        runner.Drag(points, 6);
    }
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

    ASSERT_NE(p.board(), nullptr);
    EXPECT_EQ(BasicStuff::LeveleNo, 0);
    EXPECT_EQ(p.LevelShown(), "Level 1");
    EXPECT_EQ(p.board()->mapObject.size(), BasicStuff::_level()[0].size());

    p.Solve(0);
    ASSERT_TRUE(p.board()->gameOver) << "the drag solved level 1";
    WinUI* popup = p.WaitFor<WinUI>(1);
    ASSERT_NE(popup, nullptr) << "the level-complete popup opened";
    EXPECT_EQ(GS::Inst->_detail._levelList[0].starNumber, 3);
    EXPECT_EQ(popup->NumberImg->sprite, popup->Number[2]);
    p.runner.Advance(WinUI::kLockSeconds + 0.05);
    p.Tap(p.runner.Find("WinNextButton"));
    p.runner.Advance(WinUI::kRemoveAfter + 0.1);

    EXPECT_EQ(p.scene(), "Play");
    EXPECT_EQ(BasicStuff::LeveleNo, 1);
    ASSERT_NE(p.board(), nullptr);
    EXPECT_FALSE(p.board()->gameOver);
    EXPECT_EQ(p.LevelShown(), "Level 2");
    EXPECT_EQ(p.board()->mapObject.size(), BasicStuff::_level()[1].size());
    EXPECT_EQ(p.board()->pairLevel.size(), BasicStuff::_pairLevel()[1].size());
    EXPECT_EQ(p.runner.FindComponent<WinUI>(), nullptr);
    EXPECT_EQ(PlayingUI::Inst->_canvas->planeDistance, PlayingUI::kFarDistance);
}

// Every way from play back to the dashboard lands on a fresh main menu with the balance shown.
TEST(PlayUiFlow, BackToTheDashboardShowsAFreshMenuAndTheBalance) {
    struct Way {
        const char* name;
        std::function<void(test::GameRunner&)> leave;
    };
    auto tap = [](test::GameRunner& r, const char* name) {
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
