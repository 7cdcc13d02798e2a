/*
 * Plays real levels in the headless game and checks the board as it is shown. Board boots a game
 * at a given window size, loads the Play scene for one level and finds dots on the screen. Two
 * tests present the engine's last frame on an Offscreen platform and read colours from the
 * snapshot at those places; the third reads the frame's draw commands directly. The expected dots
 * and edges come from the game's own level tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/assets.h"
#include "core/basic_stuff.h"
#include "sdl/sdl_fixture.h"
#include "support/game_runner.h"

namespace {

using engine::DrawCommand;
using engine::Vec2;
using sdl_test::Offscreen;
using test::Near;
using test::Rgb;

// A level's board from the headless game, at a given window size. The level index is global
// game state, so it is put back afterwards.
class Board {
  public:
    Board(int level, Vec2 screen) {
        runner_.platform().SetScreenSize(screen);
        runner_.BootGame();
        runner_.Frames(2);
        // Set before the load, because the scene lays out its board from this index.
        BasicStuff::LeveleNo = level;
        runner_.engine().LoadScene("Play");
        // A scene change waits for the end of a frame, so frames must run before the dots can be
        // found.
        runner_.Frames(3);
    }
    ~Board() { BasicStuff::LeveleNo = 0; }
    test::GameRunner& runner() { return runner_; }
    Vec2 Dot(const std::string& name) {
        engine::GameObject* dot = runner_.Find(name);
        EXPECT_NE(dot, nullptr) << name;
        return dot ? runner_.ScreenOf(dot) : Vec2{};
    }

  private:
    test::GameRunner runner_;
};

// Gives the two digits used in dot names and in each half of an edge code: 7 becomes "07", and
// code "0712" joins dots 07 and 12.
std::string DotName(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

float Luma(const std::array<int, 3>& c) {
    return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
}

// The centre colour of a sprite, as drawn over the window.
std::array<int, 3> CentreOf(const engine::Image& sprite) {
    return Rgb(sprite, sprite.width / 2, sprite.height / 2);
}

class SdlBoard : public ::testing::TestWithParam<int> {};

TEST_P(SdlBoard, FigureLinesAreWhereTheEdgesAre) {
    const int level = GetParam();
    Board board(level, {450, 800});
    Offscreen screen(450, 800);
    ASSERT_TRUE(screen.ok()) << screen.error;
    engine::DrawList frame = board.runner().engine().lastFrame();
    screen.platform->Present(frame);
    const engine::Image shown = screen.platform->Snapshot();
    // The same frame with nothing on it but the background.
    engine::DrawList empty = frame;
    empty.commands.clear();
    screen.platform->Present(empty);
    const engine::Image plain = screen.platform->Snapshot();

    const auto& dots = BasicStuff::_level()[level];
    std::vector<Vec2> dot_px;
    for (size_t i = 0; i < dots.size(); ++i) dot_px.push_back(board.Dot(DotName(i)));
    // Comes to about 33.6 pixels: 0.4 / 5.4 * 400 is 29.6, plus 4.
    const float dot_clearance = 0.8f / 2 / 5.4f * 400 + 4;  // a dot's radius in pixels, and some

    int checked = 0;
    for (const std::string& code : BasicStuff::_pairLevel()[level]) {
        const Vec2 a = board.Dot(code.substr(0, 2)), b = board.Dot(code.substr(2, 2));
        // With ends at x 100 and 200 on one row, the samples fall at 130, 150 and 170. The outer
        // two are 30 pixels from a dot, within the clearance, so only 150 is compared.
        for (float t : {0.3f, 0.5f, 0.7f}) {
            const Vec2 p = a + (b - a) * t;
            const bool on_a_dot = std::any_of(dot_px.begin(), dot_px.end(), [&](Vec2 d) {
                return (d - p).Length() < dot_clearance;
            });
            if (on_a_dot) continue;
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            // Measured against the same pixel of the empty frame, so the test holds whatever the
            // background's brightness is at that spot.
            EXPECT_GT(Luma(Rgb(shown, x, y)), Luma(Rgb(plain, x, y)) + 25)
                << "edge " << code << " at " << x << "," << y;
            ++checked;
        }
    }
    // If every sample lay on a dot, the loop would pass without comparing anything.
    EXPECT_GT(checked, 0);
}

TEST_P(SdlBoard, SelectedDotsShowTheSelectedFillAndOthersDoNot) {
    const int level = GetParam();
    Board board(level, {450, 800});
    const std::string first = BasicStuff::_pairLevel()[level][0];
    const Vec2 a = board.Dot(first.substr(0, 2)), b = board.Dot(first.substr(2, 2));
    // Draw the first edge and keep the finger down on its far dot.
    board.runner().Press(a);
    // Step 6 lands exactly on b, and no release follows, so the stroke is still in progress when
    // the frame is taken.
    for (int s = 1; s <= 6; ++s) board.runner().Move(a + (b - a) * (s / 6.0f));
    board.runner().Frames(2);

    Offscreen screen(450, 800);
    ASSERT_TRUE(screen.ok()) << screen.error;
    screen.platform->Present(board.runner().engine().lastFrame());
    const engine::Image shown = screen.platform->Snapshot();
    const auto assets = art::BuildAssets();
    const auto selected = CentreOf(*assets->dot_selected), idle = CentreOf(*assets->dot);
    // The tolerance here is wider than the 30 used below, so a dot drawn in the idle colour cannot
    // pass for a selected one.
    ASSERT_FALSE(Near(selected, idle, 40)) << "the two looks must differ for this check";

    const auto at_a = Rgb(shown, static_cast<int>(a.x), static_cast<int>(a.y));
    EXPECT_TRUE(Near(at_a, selected, 30)) << at_a[0] << "," << at_a[1] << "," << at_a[2];
    const size_t count = BasicStuff::_level()[level].size();
    for (size_t i = 0; i < count; ++i) {
        const std::string name = DotName(static_cast<int>(i));
        // Both ends of the edge are left out: the first is checked above, and the finger rests on
        // the second.
        if (name == first.substr(0, 2) || name == first.substr(2, 2)) continue;
        const Vec2 p = board.Dot(name);
        const auto c = Rgb(shown, static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_FALSE(Near(c, selected, 30)) << "dot " << name << " looks selected";
    }
}

TEST_P(SdlBoard, NothingOfTheBoardFallsOutsideTheWindow) {
    const int level = GetParam();
    for (const Vec2 size : {Vec2{450, 800}, Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{800, 600}}) {
        Board board(level, size);
        const engine::DrawList& frame = board.runner().engine().lastFrame();
        EXPECT_EQ(frame.width, static_cast<int>(size.x));
        EXPECT_EQ(frame.height, static_cast<int>(size.y));
        int dots = 0, figure_points = 0;
        for (const DrawCommand& cmd : frame.commands) {
            const bool is_dot = cmd.source.size() == 2 && std::isdigit(cmd.source[0]) &&
                                std::isdigit(cmd.source[1]);
            if (is_dot && cmd.kind == DrawCommand::Kind::Image) {
                ++dots;
                EXPECT_GE(cmd.rect.x, 0) << size.x << "x" << size.y << " dot " << cmd.source;
                EXPECT_GE(cmd.rect.y, 0) << size.x << "x" << size.y << " dot " << cmd.source;
                EXPECT_LE(cmd.rect.x + cmd.rect.w, size.x) << size.x << "x" << size.y;
                EXPECT_LE(cmd.rect.y + cmd.rect.h, size.y) << size.x << "x" << size.y;
            }
            if (cmd.source == "PathLine")
                for (const Vec2 p : cmd.points) {
                    ++figure_points;
                    // A full cmd.width is kept free on each side of the point: at width 10 in a
                    // window 450 wide, x must lie between 10 and 440.
                    EXPECT_TRUE(p.x - cmd.width >= 0 && p.x + cmd.width <= size.x &&
                                p.y - cmd.width >= 0 && p.y + cmd.width <= size.y)
                        << size.x << "x" << size.y << " figure point " << p.x << "," << p.y;
                }
        }
        EXPECT_EQ(dots, static_cast<int>(BasicStuff::_level()[level].size()));
        // One unbroken line through n edges has n + 1 points, so 5 edges give 6. The two counts
        // also prove that the loop found something to check.
        EXPECT_EQ(figure_points, static_cast<int>(BasicStuff::_pairLevel()[level].size()) + 1);
    }
}

// Level 1, an open figure (46) and the last level.
INSTANTIATE_TEST_SUITE_P(Levels, SdlBoard, ::testing::Values(0, 45, 91));

}  // namespace
