/*
 * Draws the menu screens at three portrait sizes and checks the pixels where their elements lie. A
 * test brings its own MenuGame to a screen, takes a shot and saves it under the screen's and the
 * size's name. It then counts pixels of a wanted colour inside an element's rect, or samples one
 * point of a button's flat fill. Places come from the live objects, so the same checks serve all
 * three sizes, and the counts are lower bounds rather than exact matches.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/palette.h"
#include "screens/dashboard/settin_ui.h"
#include "screens/level_select/level_cell.h"
#include "screens/menu_fixture.h"
#include "support/pixels.h"
#include "support/screen_size.h"

namespace {

using menu_test::MenuGame;
namespace pal = art::palette;

using test::ScreenSize;
const ScreenSize kSizes[] = {
    {"720x1280", {720, 1280}}, {"360x640", {360, 640}}, {"1080x1920", {1080, 1920}}};

using test::Near;
using test::Rgb;
// How far a flat fill may stray from its palette colour once drawn and scaled.
constexpr int kFillTolerance = 24;

// Pixels inside the element's screen rect that satisfy `test`.
int CountIn(const engine::Image& img, engine::GameObject* object,
            const std::function<bool(const std::array<int, 3>&)>& test) {
    // The rect may have fractions or reach past the image, so it is cut to whole pixels inside it.
    // With x = -3.5 and w = 20 the columns run from 0 up to but not including 16. An object wholly
    // outside gives 0. The object must not be null.
    const engine::Rect r = engine::RectOf(*object).ScreenRect();
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(img.height, static_cast<int>(r.y + r.h)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(img.width, static_cast<int>(r.x + r.w)); ++x)
            if (test(Rgb(img, {static_cast<float>(x), static_cast<float>(y)}))) ++n;
    return n;
}

// All three channels must be high, which keeps white lettering and leaves out strong colours:
// (255, 255, 0) fails on its last channel.
bool Bright(const std::array<int, 3>& c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

class MenuScreenshots : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(MenuScreenshots, SplashShowsTheTitle) {
    MenuGame game(GetParam().size);
    // The animation starts after a 2 s pause, so the shot falls about 0.6 s into it. The scene
    // check below catches a splash that has already handed over.
    game.runner.Advance(2.6);
    ASSERT_EQ(game.scene(), "Splash");
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("splash-") + GetParam().name), "");
    engine::GameObject* title = game.Find("SplashTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(CountIn(shot, title, Bright), 200) << "the title's letters are drawn in its box";
}

TEST_P(MenuScreenshots, DashboardShowsThePlayButtonAndTheCounter) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    game.runner.Advance(0.5);
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("dashboard-") + GetParam().name), "");
    engine::GameObject* play = game.Find("PlayButton");
    ASSERT_NE(play, nullptr);
    const engine::Rect r = engine::RectOf(*play).ScreenRect();
    // Right of the label, inside the rounded ends.
    EXPECT_TRUE(
        Near(Rgb(shot, {r.x + r.w * 0.88f, r.y + r.h / 2}), pal::kButtonPrimary, kFillTolerance));
    EXPECT_GT(CountIn(shot, game.Find("StarText"), Bright), 20) << "the balance is written";
}

TEST_P(MenuScreenshots, LevelGridShowsNumbersAndLocks) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    // A player some way in: crowns on three-star solves, two-digit numbers.
    std::vector<Level>& records = GS::Inst->_detail._levelList;
    // Set before the screen opens. As 7 % 3 is 1, the stars run 1, 2, 3 and repeat: i = 2 gives 1
    // + 14 % 3 = 3, so level 3 wears a crown. Record 13 (level 14) is open without stars, and
    // record 14 (level 15) is left locked. The cells checked below depend on these numbers.
    for (int i = 0; i < 14; ++i) {
        records[i].isUnlock = true;
        records[i].starNumber = i < 13 ? 1 + (i * 7) % 3 : 0;
    }
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(1.5);
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("levels-") + GetParam().name), "");
    LevelCell* crowned = game.Cell(3);
    ASSERT_NE(crowned, nullptr);
    ASSERT_TRUE(crowned->isKing);
    // Looked up inside this cell, so that another cell's crown cannot count. The tolerance of 40
    // takes in more blended edge pixels than kFillTolerance does.
    EXPECT_GT(CountIn(shot, crowned->gameObject().Find("Crown"),
                      [](auto& c) { return Near(c, pal::kCrown, 40); }),
              20)
        << "a three-star cell wears its crown";
    LevelCell* locked = game.Cell(15);
    ASSERT_NE(locked, nullptr);
    engine::GameObject* lockIcon = locked->gameObject().Find("LockIcon");
    ASSERT_NE(lockIcon, nullptr);
    EXPECT_GT(CountIn(shot, lockIcon, [](auto& c) { return Near(c, pal::kLock, 40); }), 30)
        << "a locked cell shows its lock";
    LevelCell* open = game.Cell(1);
    ASSERT_NE(open, nullptr);
    EXPECT_GT(CountIn(shot, open->gameObject().Find("Digit"), Bright), 30)
        << "an open cell shows its number";
    EXPECT_GT(CountIn(shot, game.Find("LevelSelect")->Find("Title"), Bright), 200);
}

TEST_P(MenuScreenshots, SettingsShowsBothSwitchesOn) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    game.OpenFromMenu("SettingsButton");
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("settings-") + GetParam().name), "");
    // Both rows have a part named State, so it has to be searched for within its own row.
    for (const char* row : {"SoundRow", "MusicRow"}) {
        engine::GameObject* state = game.Find(row)->Find("State");
        ASSERT_NE(state, nullptr);
        EXPECT_GT(CountIn(shot, state, [](auto& c) { return Near(c, pal::kToggleOn, 40); }), 50)
            << row << " shows the switch on";
    }
}

TEST_P(MenuScreenshots, RulesShowTheTitleAndThePlayButton) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    game.OpenFromMenu("RulesButton");
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("rules-") + GetParam().name), "");
    engine::GameObject* rules = game.Find("Rules");
    EXPECT_GT(CountIn(shot, rules->Find("Title"), Bright), 200);
    const engine::Rect r = engine::RectOf(*rules->Find("PlayButton")).ScreenRect();
    EXPECT_TRUE(
        Near(Rgb(shot, {r.x + r.w * 0.9f, r.y + r.h / 2}), pal::kButtonPrimary, kFillTolerance));
}

TEST_P(MenuScreenshots, AlertShowsItsTitleOverTheMenu) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    // Must come before the tap: it is the missing network that makes the ranks button raise the
    // alert.
    game.runner.platform().SetNetworkReachable(false);
    game.TapOn("MainMenu", "RanksButton");
    game.runner.Advance(0.5);
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("alert-") + GetParam().name), "");
    engine::GameObject* alert = game.Find("AlertPopup");
    ASSERT_NE(alert, nullptr);
    EXPECT_GT(CountIn(shot, alert->Find("Title"), Bright), 100);
    const engine::Rect r = engine::RectOf(*alert->Find("OkButton")).ScreenRect();
    // Sampled near the left end this time, at 15% of the width, again clear of the label in the
    // middle.
    EXPECT_TRUE(
        Near(Rgb(shot, {r.x + r.w * 0.15f, r.y + r.h / 2}), pal::kButtonPrimary, kFillTolerance));
}

// The first three characters name the case: 720, 360 and 108. A new size must differ from the
// others within them, since GoogleTest needs unique names.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenshots, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::string(info.param.name).substr(0, 3);
});

}  // namespace
