/*
 * Checks that the dashboard's star counter follows the balance in GS::Inst. When a star is gained
 * on the dashboard, the test raises starCount itself, GenerateStarObj starts the flight, and the
 * text catches up when the star lands. When the dashboard opens, the text shows the balance
 * straight away.
 */
#include <string>

#include "screens/menu_fixture.h"
#include "screens/kit/star_obj.h"

namespace {

using menu_test::MenuGame;

// A star gained on the dashboard flies from the left to the counter, which changes on landing.
TEST(MenuFlyingStar, TheCounterChangesWhenTheStarLands) {
    MenuGame game;
    game.ToDashboard();
    DashboardScript& dashboard = *DashboardScript::Inst;
    const std::string before = dashboard.starTxt->text();
    ASSERT_EQ(before, std::to_string(GS::Inst->starCount));

    GS::Inst->starCount += 1;
    dashboard.GenerateStarObj();
    auto* star = game.runner.FindComponent<StarObj>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->gameObject().parent(), &dashboard.uiParent->gameObject());
    const engine::Vec2 from = game.CenterOf(&dashboard._left->gameObject());
    const engine::Vec2 to = game.CenterOf(&dashboard._star->gameObject());
    game.runner.Frames(1);
    const engine::Vec2 start = game.CenterOf(&star->gameObject());
    EXPECT_NEAR(start.x, from.x, 2);
    EXPECT_NEAR(start.y, from.y, 2);

    // With the single frame above this falls just short of the landing. The further 0.2 s below
    // brings the flight to about 2.05 s, which must be past it.
    game.runner.Advance(1.85);
    ASSERT_NE(game.runner.FindComponent<StarObj>(), nullptr);
    const engine::Vec2 late = game.CenterOf(&star->gameObject());
    EXPECT_NEAR(late.x, to.x, 12) << "it slows down as it reaches the counter";
    EXPECT_NEAR(late.y, to.y, 12);
    EXPECT_EQ(dashboard.starTxt->text(), before) << "not before it lands";

    game.runner.Advance(0.2);
    EXPECT_EQ(dashboard.starTxt->text(), std::to_string(GS::Inst->starCount));
    EXPECT_EQ(game.runner.FindComponent<StarObj>(), nullptr) << "the star is gone";
}

TEST(MenuFlyingStar, TheCounterShowsTheBalanceAtOnce) {
    MenuGame game;
    ASSERT_TRUE(GS::Inst) << "the splash holds the game state";
    // Set before the dashboard opens, so the number has to come from the state and not from a
    // landing star.
    GS::Inst->starCount = 37;
    game.ToDashboard();
    EXPECT_EQ(DashboardScript::Inst->starTxt->text(), "37");
}

}  // namespace
