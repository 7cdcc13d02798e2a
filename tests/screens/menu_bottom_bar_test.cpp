/*
 * Checks the row of round buttons at the bottom of the dashboard on six screen sizes. Each run
 * boots the game at one size, takes a picture of the dashboard, and then compares every button's
 * rectangle with the screen edges and the other controls, and its pixels with the light colour of
 * an icon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "support/screen_size.h"

namespace {

using menu_test::MenuGame;

using test::ScreenSize;
const ScreenSize kSizes[] = {{"720x1280", {720, 1280}},   {"360x640", {360, 640}},
                             {"1080x2400", {1080, 2400}}, {"720x1560", {720, 1560}},
                             {"900x1200", {900, 1200}},   {"600x800", {600, 800}}};

const char* const kBottomButtons[] = {"ShareButton", "RateButton", "SocialShareButton",
                                      "MessengerShareButton"};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at x = 10 is clear of one starting there.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class BottomBar : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(BottomBar, SitsOnScreenClearOfTheRestAndShowsItsIcons) {
    const engine::Vec2 screen = GetParam().size;
    MenuGame game(screen);
    game.ToDashboard();
    game.runner.Advance(0.5);
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("bottom-bar-") + GetParam().name), "");
    // The tighter of the two ratios to 720x1280. At 1080x2400 that is min(1.5, 1.875) = 1.5, so a
    // button needs at least 48 * 1.5 - 0.5 = 71.5 pixels on its shorter side.
    const float scale = std::min(screen.x / 720, screen.y / 1280);

    std::vector<std::string> others = {"PlayButton",   "RanksCaption",    "StoreCaption",
                                       "RulesCaption", "SettingsCaption", "PromotedGame",
                                       "StarCounter"};
    // The buttons join the list so that each is also checked against its neighbours; the loop
    // skips the button itself.
    others.insert(others.end(), std::begin(kBottomButtons), std::end(kBottomButtons));
    for (const char* name : kBottomButtons) {
        SCOPED_TRACE(name);
        engine::GameObject* button = game.Find("BottomBar")->Find(name);
        ASSERT_NE(button, nullptr);
        const engine::Rect r = engine::RectOf(*button).ScreenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, screen.x);
        EXPECT_LE(r.y + r.h, screen.y);
        EXPECT_GE(std::min(r.w, r.h), 48 * scale - 0.5f) << "a finger can hit it";
        for (const std::string& other : others) {
            if (other == name) continue;
            engine::GameObject* o = game.Find(other);
            ASSERT_NE(o, nullptr) << other;
            EXPECT_FALSE(Overlap(r, engine::RectOf(*o).ScreenRect())) << "overlaps " << other;
        }
        // The glyph is light ink on the round button's dark face.
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const std::uint8_t* px = shot.At(x, y);
                ink += px[0] > 200 && px[1] > 200 && px[2] > 200;
            }
        // At least about 2% of the rectangle must be light: a 100x100 button needs more than 200
        // such pixels.
        EXPECT_GT(ink, static_cast<int>(r.w * r.h * 0.02f)) << "its icon is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BottomBar, ::testing::ValuesIn(kSizes), test::ScreenSizeName);

}  // namespace
