/*
 * Opens the game's hint, key, store and video screens at two portrait sizes, saves a picture of
 * each and checks that the controls can be seen. A test first navigates to a screen; Check then
 * takes one shot and, for each name, looks up the object, tests that its rect fits the screen and
 * counts the pixels in that rect that differ from its usual brightness. The video's close button
 * is instead located by a computed rect.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "screens/menu_fixture.h"
#include "services/clients/video_screen.h"
#include "support/screen_size.h"

namespace {

using menu_test::MenuGame;

using test::ScreenSize;

// Pixels inside the element's rect on screen that stand out from its usual colour (light text
// on a dark button, dark text on a bright one): its label or icon is drawn there.
int MarkedIn(const engine::Image& img, engine::GameObject* object) {
    const engine::Rect r = engine::RectOf(*object).ScreenRect();
    std::vector<int> light;
    // The bounds are clamped to the image, so an element partly off screen is read only where
    // pixels exist.
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(img.height, static_cast<int>(r.y + r.h)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(img.width, static_cast<int>(r.x + r.w)); ++x) {
            const std::uint8_t* px = img.At(x, y);
            // Brightness from 0 to 255 with green weighing most: pure red gives 255 * 3 / 10 = 76,
            // white gives 255.
            light.push_back((px[0] * 3 + px[1] * 6 + px[2]) / 10);
        }
    // An element with no pixels in the image has no median to take, so it counts as unmarked.
    if (light.empty()) return 0;
    std::vector<int> sorted = light;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    // The median is the face's own brightness as long as the label covers less than half of it.
    // With 70 pixels at 40 and 30 at 240, the median is 40 and the 30 label pixels, 200 away, are
    // counted.
    const int usual = sorted[sorted.size() / 2];
    return static_cast<int>(
        std::count_if(light.begin(), light.end(), [&](int l) { return std::abs(l - usual) > 90; }));
}

bool OnScreen(MenuGame& game, engine::GameObject* object) {
    const engine::Rect r = engine::RectOf(*object).ScreenRect();
    const engine::Vec2 s = game.runner.platform().ScreenSize();
    // Half a pixel of slack on the right and bottom absorbs fractions from layout scaling; the
    // left and top get none.
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= s.x + 0.5f && r.y + r.h <= s.y + 0.5f;
}

class EconomyScreenshots : public ::testing::TestWithParam<ScreenSize> {
  protected:
    // Shoots the screen and checks that each named button is on screen with its face drawn.
    void Check(MenuGame& game, const std::string& shotName, const std::vector<std::string>& names) {
        const engine::Image shot = game.Shot();
        EXPECT_EQ(menu_test::SaveShot(shot, shotName + "-" + GetParam().name), "");
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            engine::GameObject* object = game.Find(name);
            // This leaves Check at the first missing name; the calling test carries on with its
            // next step.
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(OnScreen(game, object));
            EXPECT_GT(MarkedIn(shot, object), 20);
        }
    }
    void OpenPlayPopup(MenuGame& game, const std::string& button) {
        game.ToDashboard();
        game.runner.engine().LoadScene("Play");
        // The new scene needs frames to come up before its button can be tapped.
        game.runner.Frames(2);
        game.TapOn(button);
        game.runner.Advance(1.1);
    }
};

TEST_P(EconomyScreenshots, HintPopupShowsBothOffers) {
    MenuGame game(GetParam().size);
    OpenPlayPopup(game, "HintButton");
    Check(game, "hint", {"UseHintButton", "WatchVideoButton", "CloseButton"});
}

TEST_P(EconomyScreenshots, KeyPopupShowsBothOffers) {
    MenuGame game(GetParam().size);
    OpenPlayPopup(game, "KeyButton");
    Check(game, "key", {"UseKeyButton", "StoreButton", "CloseButton"});
}

TEST_P(EconomyScreenshots, StoreShowsTheVideoOfferAndMoreGames) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    game.OpenFromMenu("StoreButton");
    Check(game, "store", {"FreeVideoButton", "MoreGamesButton", "StarText"});
    game.TapOn("MoreGamesButton");
    game.runner.Advance(0.5);
    Check(game, "more-games", {"NextArrow", "CloseButton", "Game_colorlines"});
}

TEST_P(EconomyScreenshots, TheVideoCoversTheGame) {
    MenuGame game(GetParam().size);
    game.ToDashboard();
    game.OpenFromMenu("StoreButton");
    game.TapOn("FreeVideoButton");
    game.runner.Advance(4);
    const engine::Image shot = game.Shot();
    EXPECT_EQ(menu_test::SaveShot(shot, std::string("video-") + GetParam().name), "");
    const engine::Rect close = VideoScreen::CloseButton(game.runner.platform().ScreenSize());
    int bright = 0;
    // Unlike MarkedIn, this loop doesn't clamp, so the close button's rect must lie wholly within
    // the shot.
    for (int y = static_cast<int>(close.y); y < static_cast<int>(close.y + close.h); ++y)
        for (int x = static_cast<int>(close.x); x < static_cast<int>(close.x + close.w); ++x) {
            const std::uint8_t* px = shot.At(x, y);
            bright += px[0] > 200 && px[1] > 200 && px[2] > 200;
        }
    EXPECT_GT(bright, 10) << "the close button's cross is drawn";
}

// Each test runs once per size, and the size's name goes into the picture's file name, so the two
// runs don't overwrite each other.
INSTANTIATE_TEST_SUITE_P(Sizes, EconomyScreenshots,
                         ::testing::Values(ScreenSize{"720x1280", {720, 1280}},
                                           ScreenSize{"360x640", {360, 640}}),
                         test::ScreenSizeName);

}  // namespace
