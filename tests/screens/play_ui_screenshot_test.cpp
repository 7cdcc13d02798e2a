/*
 * Draws the play screen, the level-complete popup and the all-levels-cleared panel at three screen
 * sizes, saves each as a PNG and checks a few pixels of it. The sample points are derived from the
 * laid-out rectangles or from the screen size, so the same checks hold at each size. There is no
 * comparison with stored pictures: colours are tested against loose ranges or palette entries. The
 * screen size has to be set before the level is opened and before any position is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "art/palette.h"
#include "core/stroke_rules.h"
#include "engine/png.h"
#include "render/draw_list_raster.h"
#include "play_ui_fixture.h"
#include "support/pixels.h"

namespace {

using engine::Image;
using engine::Vec2;
using test::PlayUiFixture;

using test::Near;
using test::Rgb3;
using test::Show;

// Strong red and green with little blue. For example (240, 190, 60) passes, while white fails on
// its blue of 255.
bool IsGold(Rgb3 c) {
    return c[0] > 200 && c[1] > 140 && c[2] < 120;
}
// Slightly wider than IsGold: (230, 130, 125) passes here but fails there, on both green and blue.
bool IsWarmStroke(Rgb3 c) {
    return c[0] > 200 && c[1] > 120 && c[2] < 130;
}
// The soft grey of the figure stands out from the deep blue of the background.
bool IsFigureGrey(Rgb3 c) {
    // Red and green must be close to each other and blue above 110. So (120, 125, 150) passes,
    // (20, 30, 90) is too dark, and (230, 180, 60) fails on blue.
    return c[0] > 80 && c[1] > 80 && c[2] > 110 && std::abs(c[0] - c[1]) < 40;
}

// Rasterizes the last frame the platform received without advancing the game, so whatever is to be
// seen must already have been drawn. If the PNG can't be written the test is marked as failed, but
// the image is still returned and the pixel checks go on.
Image Capture(PlayUiFixture& f, const std::string& file) {
    Image image = engine::RasterizeDrawList(f.runner.platform().lastFrame());
    const std::string error =
        engine::WritePng((test::ShotFolder("unbroken-play-ui-shots") / file).string(), image);
    EXPECT_TRUE(error.empty()) << error;
    return image;
}

// Takes the first dot of the first pair and then the second dot of each pair, so the pairs AB, BC,
// CA give A, B, C, A: one point more than there are edges. This relies on each pair starting where
// the one before it ended, and on the level having at least one pair. A name without a matching
// dot on the board adds no point, which is why callers may want to check the size.
std::vector<Vec2> SolutionOnScreen(PlayUiFixture& f, int index) {
    const auto& codes = BasicStuff::_pairLevel()[static_cast<size_t>(index)];
    std::vector<std::string> path{std::string(core::FirstDotOf(codes.front()))};
    for (const auto& code : codes) path.emplace_back(core::SecondDotOf(code));
    std::vector<Vec2> points;
    for (const auto& name : path)
        for (auto& dot : f.board().mapObject)
            if (dot && dot->name() == name) points.push_back(f.runner.ScreenOf(dot.get()));
    return points;
}

Vec2 CentreOf(PlayUiFixture& f, const std::string& name) {
    return f.ScreenOf(name);
}

// Fractions are cut off; {720, 1280} becomes "720x1280", which keeps the file names of the three
// sizes apart.
std::string SizeTag(Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

// All three have the ratio 9:16, at 1, 0.5 and 1.5 times the first size.
const std::array<Vec2, 3> kScreens = {Vec2{720, 1280}, Vec2{360, 640}, Vec2{1080, 1920}};

TEST(PlayUiScreenshot, PlayScreenMidStroke) {
    for (const Vec2 screen : kScreens) {
        const std::string tag = SizeTag(screen);
        SCOPED_TRACE(tag);
        PlayUiFixture f;
        // Must come before Open and SolutionOnScreen, so that the layout and the dot positions
        // belong to this size.
        f.runner.platform().SetScreenSize(screen);
        f.Open(0);
        const auto path = SolutionOnScreen(f, 0);
        ASSERT_EQ(path.size(), 4u);  // level 1: a triangle, back to its first dot
        const Vec2 a = path[0], b = path[1], c = path[2];
        // Through the first edge and halfway along the second, finger still down.
        f.runner.Press(a);
        // Six steps end exactly on b, since i reaches 6/6. The second loop stops at 3/6, the
        // middle of the next edge.
        for (int i = 1; i <= 6; ++i) f.runner.Move(a + (b - a) * (i / 6.0f));
        for (int i = 1; i <= 3; ++i) f.runner.Move(b + (c - b) * (i / 6.0f));
        const Image shot = Capture(f, "play_" + tag + ".png");

        EXPECT_TRUE(IsWarmStroke(test::Rgb(shot, (a + b) * 0.5f)))
            << "drawn edge " << Show(test::Rgb(shot, (a + b) * 0.5f));
        EXPECT_TRUE(IsFigureGrey(test::Rgb(shot, (c + a) * 0.5f)))
            << "undrawn edge " << Show(test::Rgb(shot, (c + a) * 0.5f));
        const Vec2 offFigure{screen.x * 0.5f, screen.y * 0.3f};
        EXPECT_FALSE(IsFigureGrey(test::Rgb(shot, offFigure)))
            << "background " << Show(test::Rgb(shot, offFigure));
        EXPECT_TRUE(IsGold(test::Rgb(shot, CentreOf(f, "StarIcon"))))
            << "counter star " << Show(test::Rgb(shot, CentreOf(f, "StarIcon")));
        // The bars keep clear of the figure: every dot lies between the top pills and the buttons.
        const float barBottom = engine::RectOf(*f.runner.Find("LevelPill")).ScreenRect().y +
                                engine::RectOf(*f.runner.Find("LevelPill")).ScreenRect().h;
        const float buttonsTop = engine::RectOf(*f.runner.Find("HintButton")).ScreenRect().y;
        for (const Vec2 dot : path) {
            EXPECT_GT(dot.y, barBottom);
            EXPECT_LT(dot.y, buttonsTop);
        }
        // Lifts the finger at the point where the last move left it, so the release adds no
        // further stroke.
        f.runner.Release(b + (c - b) * 0.5f);
    }
}

TEST(PlayUiScreenshot, LevelCompletePopup) {
    for (const Vec2 screen : kScreens) {
        const std::string tag = SizeTag(screen);
        SCOPED_TRACE(tag);
        PlayUiFixture f;
        f.runner.platform().SetScreenSize(screen);
        f.Open(0);
        // Taps take the place of a drag here. The fourth point is the first dot again, and it
        // closes the triangle.
        for (const Vec2 dot : SolutionOnScreen(f, 0)) f.runner.Tap(dot);
        ASSERT_TRUE(f.board().gameOver);
        // This has to happen between the solve and the opening of the popup kWinPopupDelay later,
        // because the popup shows the count stored by then.
        GS::Inst->_detail._levelList[0].starNumber = 2;  // as if the solve took a while
        f.runner.Advance(MainScript::kWinPopupDelay + WinUI::kLockSeconds + 0.2);
        ASSERT_NE(f.popup(), nullptr);
        const Image shot = Capture(f, "popup_" + tag + ".png");

        const engine::Rect panel = engine::RectOf(*f.popup()->bg).ScreenRect();
        // A spot 6% in from the panel's left edge at half its height, where the bare panel colour
        // is expected.
        const Vec2 side{panel.x + panel.w * 0.06f, panel.y + panel.h * 0.5f};
        EXPECT_TRUE(Near(test::Rgb(shot, side), art::palette::kPanel, 6))
            << "panel " << Show(test::Rgb(shot, side));
        EXPECT_TRUE(IsGold(test::Rgb(shot, CentreOf(f, "Star1"))))
            << Show(test::Rgb(shot, CentreOf(f, "Star1")));
        EXPECT_TRUE(IsGold(test::Rgb(shot, CentreOf(f, "Star2"))))
            << Show(test::Rgb(shot, CentreOf(f, "Star2")));
        EXPECT_FALSE(IsGold(test::Rgb(shot, CentreOf(f, "Star3"))))
            << "the third star stays empty " << Show(test::Rgb(shot, CentreOf(f, "Star3")));
        // The dimmed board around the panel is darker than the panel itself.
        const Vec2 outside{screen.x * 0.5f, panel.y * 0.5f};
        const Rgb3 dim = test::Rgb(shot, outside);
        // The three channels together must stay below 180, an average of 60 each.
        EXPECT_LT(dim[0] + dim[1] + dim[2], 3 * 60) << "dimmed " << Show(dim);
    }
}

TEST(PlayUiScreenshot, AllLevelsClearedPanel) {
    for (const Vec2 screen : kScreens) {
        const std::string tag = SizeTag(screen);
        SCOPED_TRACE(tag);
        PlayUiFixture f;
        f.runner.platform().SetScreenSize(screen);
        // Index 91 is the last level, so "next" has no level to go to and shows the cleared panel
        // instead.
        f.Open(91);
        f.ShowPopup(3);
        f.runner.Advance(WinUI::kLockSeconds + 0.05);
        f.TapNamed("WinNextButton");
        // The cleared panel appears only once the popup has been removed, not at the tap.
        f.runner.Advance(WinUI::kRemoveAfter + 0.1);
        ASSERT_TRUE(f.display().clearLevels->activeSelf());
        const Image shot = Capture(f, "cleared_" + tag + ".png");

        const engine::Rect panel = engine::RectOf(*f.runner.Find("ClearLevelsPanel")).ScreenRect();
        const Vec2 side{panel.x + panel.w * 0.05f, panel.y + panel.h * 0.5f};
        EXPECT_TRUE(Near(test::Rgb(shot, side), art::palette::kPanel, 6))
            << "panel " << Show(test::Rgb(shot, side));
        const engine::Rect crown = engine::RectOf(*f.runner.Find("Crown")).ScreenRect();
        const Vec2 band{crown.x + crown.w * 0.5f, crown.y + crown.h * 0.62f};
        EXPECT_TRUE(IsGold(test::Rgb(shot, band))) << "crown " << Show(test::Rgb(shot, band));
        // Above the label, clear of its letters at every size.
        const engine::Rect button = engine::RectOf(*f.runner.Find("PlayAgainButton")).ScreenRect();
        const Vec2 onButton{button.x + button.w * 0.5f, button.y + button.h * 0.1f};
        EXPECT_TRUE(Near(test::Rgb(shot, onButton), art::palette::kButtonPrimary, 8))
            << "play-again button " << Show(test::Rgb(shot, onButton));
    }
}

}  // namespace
