/*
 * Plays the way from the splash to the dashboard, through its screens and on to the Play scene,
 * checking what is on show along the way. A test starts its own MenuGame, brings it to the point
 * it needs, acts by a tap or a direct handler call, and advances game time to just before and just
 * after a delay. Results are read from live objects and from shared state such as
 * BasicStuff::LeveleNo and the Inst pointers. The last tests follow which pictures stay in memory
 * as one scene replaces another.
 */
#include <string>
#include <vector>

#include "art/assets.h"
#include "core/basic_stuff.h"
#include "engine/animator.h"
#include "engine/files.h"
#include "engine/png.h"
#include "engine/ui/picture.h"
#include "screens/dashboard/dashboard_settings.h"
#include "screens/dashboard/dashboard_ui.h"
#include "screens/dashboard/rules_ui.h"
#include "screens/level_select/level_cell.h"
#include "screens/level_select/levele_ui.h"
#include "screens/menu_fixture.h"
#include "screens/splash/splash.h"
#include "screens/splash/splash_visuals.h"

namespace {

using menu_test::MenuGame;

// The splash: 2 s pause, the animation, its end plus 0.5 s, then the dashboard.
TEST(MenuSceneFlow, SplashOpensTheDashboardAfterItsAnimation) {
    MenuGame game;
    auto* splash = game.runner.FindComponent<Splash>();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->splashAnim);
    const double handOver = 2 + kSplashAnimationSeconds + 0.5;
    struct Moment {
        double at;
        bool animating;
        const char* scene;
    };
    const std::vector<Moment> moments = {
        {1.9, false, "Splash"},
        {2.1, true, "Splash"},
        {handOver - 0.15, true, "Splash"},
        {handOver + 0.15, false, "Dashboard"},
    };
    // Time only runs forward, so the moments must stay in rising order. Single frames are run
    // until the mark is reached, which puts each check on the first frame at or after it.
    for (const Moment& m : moments) {
        while (game.runner.engine().time().realtime < m.at) game.runner.Frames(1);
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_EQ(game.scene(), m.scene);
        // The component belongs to the splash scene, so it is read only while that scene stands.
        // The last row's animating value is therefore never compared.
        if (game.scene() == "Splash") {
            EXPECT_EQ(splash->splashAnim->enabled(), m.animating);
        }
    }
    EXPECT_TRUE(DashboardScript::Inst);
}

TEST(MenuSceneFlow, PlayShowsTheGridAtOnceAndTheMenuGoesLater) {
    MenuGame game;
    game.ToDashboard();
    game.TapOn("MainMenu", "PlayButton");
    EXPECT_TRUE(LeveleUI::Inst) << "the level select is placed at once";
    EXPECT_EQ(game.Count("MainMenu"), 1) << "both stand together for a moment";
    // Comparing addresses shows that the screen is a direct child of the interface root, not
    // merely somewhere below it.
    EXPECT_EQ(&LeveleUI::Inst->gameObject().parent()->transform(),
              &DashboardScript::Inst->uiParent->transform());
    game.runner.Advance(0.15);
    EXPECT_EQ(game.Count("MainMenu"), 1);
    game.runner.Advance(0.1);
    EXPECT_EQ(game.Count("MainMenu"), 0) << "the menu is removed 0.2 s after the tap";
    EXPECT_EQ(game.Count("LevelSelect"), 1);
}

// Every key that opens a screen: the screen under the interface root at once, the menu with it
// for 0.2 s and then gone.
struct ScreenKeyCase {
    const char* button;
    const char* screen;
};
// GoogleTest finds this by its name and prints the case in words instead of raw bytes when a check
// fails.
void PrintTo(const ScreenKeyCase& c, std::ostream* os) {
    *os << c.button << " opens " << c.screen;
}
// Also read by AnUnknownMenuKeyOnlyClicks, which checks that none of these screens was opened, so
// a new row extends both tests.
const ScreenKeyCase kScreenKeys[] = {
    {"PlayButton", "LevelSelect"}, {"RulesButton", "Rules"}, {"SettingsButton", "Settings"}};

class MenuScreenKey : public ::testing::TestWithParam<ScreenKeyCase> {};

TEST_P(MenuScreenKey, PlacesItsScreenAtOnceAndRemovesTheMenuLater) {
    const ScreenKeyCase& c = GetParam();
    MenuGame game;
    game.ToDashboard();
    const int clicks = game.Clicks();
    game.TapOn("MainMenu", c.button);
    EXPECT_EQ(game.Clicks(), clicks + 1);
    engine::GameObject* screen = game.Find(c.screen);
    ASSERT_NE(screen, nullptr) << "placed in the frame of the tap";
    EXPECT_EQ(screen->parent(), &DashboardScript::Inst->uiParent->gameObject());
    EXPECT_EQ(game.Count("MainMenu"), 1);
    game.runner.Advance(0.15);
    EXPECT_EQ(game.Count("MainMenu"), 1) << "the two overlap for 0.2 s";
    game.runner.Advance(0.1);
    EXPECT_EQ(game.Count("MainMenu"), 0);
    EXPECT_EQ(game.Count(c.screen), 1);
}

// The screen name becomes the end of the test name, so it must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, MenuScreenKey, ::testing::ValuesIn(kScreenKeys),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST(MenuSceneFlow, AnUnknownMenuKeyOnlyClicks) {
    MenuGame game;
    game.ToDashboard();
    auto* menu = game.runner.FindComponent<DashboardUI>();
    ASSERT_NE(menu, nullptr);
    const int clicks = game.Clicks();
    // The handler is called directly because this key belongs to the bottom buttons, which go
    // through OnBottomButtonClick. The click is still counted, but no screen follows.
    menu->OnMenuButtonClick("share");
    // Well past the 0.2 s after which a leaving menu is removed, so a menu still standing here is
    // one that never began to leave.
    game.runner.Advance(0.5);
    EXPECT_EQ(game.Clicks(), clicks + 1);
    EXPECT_EQ(game.Count("MainMenu"), 1) << "the menu stays";
    EXPECT_FALSE(menu->leaving());
    for (const ScreenKeyCase& c : kScreenKeys) EXPECT_EQ(game.Count(c.screen), 0) << c.screen;
}

TEST(MenuSceneFlow, ASecondMenuTapWhileLeavingOpensNothingMore) {
    MenuGame game;
    game.ToDashboard();
    engine::GameObject* menu = game.Find("MainMenu");
    // Both points are taken before the first tap, so the later taps land on the same places
    // whatever has been laid over the menu by then.
    const engine::Vec2 play = game.CenterOf(menu->Find("PlayButton"));
    const engine::Vec2 rules = game.CenterOf(menu->Find("RulesButton"));
    game.runner.Tap(play);
    game.runner.Tap(rules);
    game.runner.Tap(play);
    game.runner.Advance(0.5);
    EXPECT_EQ(game.Count("LevelSelect"), 1);
    EXPECT_EQ(game.Count("Rules"), 0);
}

TEST(MenuSceneFlow, AnUnlockedCellOpensPlayAfterTheFade) {
    MenuGame game;
    game.ToDashboard();
    // A value other than the expected 0, so the check after the tap cannot pass on a leftover
    // index.
    BasicStuff::LeveleNo = 7;
    game.OpenFromMenu("PlayButton");
    game.TapOn("LevelCell");
    EXPECT_EQ(BasicStuff::LeveleNo, 0) << "the cell of level 1 sets index 0";
    // The two waits bracket the load: still on the dashboard at 0.25 s after the tap, in Play by
    // 0.35 s.
    game.runner.Advance(0.25);
    EXPECT_EQ(game.scene(), "Dashboard") << "the screen fades first";
    game.runner.Advance(0.1);
    EXPECT_EQ(game.scene(), "Play");
    EXPECT_FALSE(LeveleUI::Inst) << "the level select went with its scene";
    EXPECT_FALSE(DashboardScript::Inst);
}

TEST(MenuSceneFlow, TwoCellsTappedWithinTheFadeOpenTheSecond) {
    MenuGame game;
    game.ToDashboard();
    for (int i = 0; i < 3; ++i) GS::Inst->_detail._levelList[i].isUnlock = true;
    game.OpenFromMenu("PlayButton");
    LevelCell* first = game.Cell(1);
    LevelCell* third = game.Cell(3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    const engine::Vec2 thirdAt = game.CenterOf(&third->gameObject());
    game.runner.Tap(game.CenterOf(&first->gameObject()));
    // Still inside the fade, so the second tap arrives while the first cell's load is pending.
    game.runner.Advance(0.1);
    game.runner.Tap(thirdAt);
    ASSERT_TRUE(game.RunUntilScene("Play", 1));
    // Level 3 has index 3 - 1 = 2. A 0 here would mean that the first tap had kept its choice.
    EXPECT_EQ(BasicStuff::LeveleNo, 2);
}

TEST(MenuSceneFlow, RulesPlayLoadsPlayAtOnceWithoutANewMenu) {
    MenuGame game;
    game.ToDashboard();
    BasicStuff::LeveleNo = 4;
    game.OpenFromMenu("RulesButton");
    ASSERT_EQ(game.Count("MainMenu"), 0);
    auto* rules = game.runner.FindComponent<RulesUI>();
    ASSERT_NE(rules, nullptr);

    // The handler itself: the load is asked for and no menu comes back.
    rules->OnRulesBtnClick("play");
    EXPECT_EQ(game.Count("MainMenu"), 0);
    // The handler only asks for the load, and the scene changes when the next frame runs.
    game.runner.Frames(1);
    EXPECT_EQ(game.scene(), "Play");
    EXPECT_EQ(BasicStuff::LeveleNo, 4) << "the level at the current index starts";
}

TEST(MenuSceneFlow, RulesPlayButtonLeavesInTheFrameOfTheTap) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("RulesButton");
    game.TapOn("Rules", "PlayButton");
    EXPECT_EQ(game.scene(), "Play");
}

TEST(MenuSceneFlow, ThePromotedGameButtonOpensItsStorePage) {
    MenuGame game;
    game.ToDashboard();
    game.TapOn("PromotedGame");
    ASSERT_EQ(game.runner.platform().openedUrls().size(), 1u);
    EXPECT_EQ(game.runner.platform().openedUrls().front(), kPromotedGameUrl);
}

// The pictures only the dashboard shows are made for it and let go once the board replaces it.
TEST(MenuSceneFlow, TheDashboardsOwnPicturesGoWithIt) {
    MenuGame game;
    game.ToDashboard();
    // These checks need BuildAssets to hand out the same pictures the dashboard uses. With fresh
    // copies, held() would tell nothing about the screen.
    const auto art = art::BuildAssets();
    const art::OnDemandImage* own[] = {&art->icon_settings, &art->icon_rules};
    for (const art::OnDemandImage* picture : own) EXPECT_TRUE(picture->held());
    game.Open(0);
    game.runner.Frames(2);
    for (const art::OnDemandImage* picture : own) EXPECT_FALSE(picture->held());
    EXPECT_TRUE(art->icon_restart.held()) << "the board's own buttons keep theirs";
}

// The game icon is held while a screen shows it; once its share file is written the board lets
// it go, the share still finds its file, and the dashboard shows the same icon made again.
TEST(MenuSceneFlow, TheGameIconIsHeldOnlyWhereItIsShown) {
    MenuGame game;
    game.ToDashboard();
    const auto art = art::BuildAssets();
    ASSERT_TRUE(art->icon.held()) << "the dashboard's logo";
    ASSERT_NE(GS::Inst->gameIcon, nullptr);
    EXPECT_EQ(GS::Inst->gameIcon, art->icon);
    // A copy of the pixels, not a pointer to the image, so that it outlives the icon and can be
    // compared with the one made later.
    const std::vector<uint8_t> pixels = GS::Inst->gameIcon->rgba;
    const auto png = engine::EncodePng(*GS::Inst->gameIcon);
    const std::string written(png.begin(), png.end());
    EXPECT_EQ(engine::ReadFile(GS::Inst->shareIconPath), written);

    game.Open(0);
    game.runner.Frames(2);
    EXPECT_FALSE(art->icon.held()) << "nothing on the board shows it";
    EXPECT_EQ(GS::Inst->gameIcon, nullptr);
    // Called while gameIcon is null: the file must still be there with the same bytes, without the
    // picture in memory.
    GS::Inst->EnsureShareIcon();
    EXPECT_EQ(engine::ReadFile(GS::Inst->shareIconPath), written);

    game.runner.engine().LoadScene("Dashboard");
    ASSERT_TRUE(game.RunUntilScene("Dashboard", 1));
    game.runner.Frames(2);
    EXPECT_TRUE(art->icon.held());
    engine::GameObject* logo = game.Find("Logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->GetComponent<engine::Picture>(), nullptr);
    const engine::ImagePtr shown = logo->GetComponent<engine::Picture>()->sprite;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, art->icon);
    EXPECT_EQ(shown->rgba, pixels) << "made again alike";
}

}  // namespace
