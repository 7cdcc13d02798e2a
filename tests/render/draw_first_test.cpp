// A press's pixels under the finger are drawn and handed to the window before the rest of what
// the press changed; the frame that comes out is the same bytes as when drawn in one go.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_raster.h"
#include "core/stroke_rules.h"
#include "engine/draw_list.h"
#include "render/box_split.h"
#include "render/draw_list_raster.h"
#include "render/raster_cache.h"
#include "shaded_ball.h"
#include "support/game_fixture.h"

namespace {

using Box = engine::PixelBox;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using test::GameFixture;

constexpr int kW = 450, kH = 800, kHalf = 32;

// How many boxes cover each pixel of the frame.
std::vector<int> Coverage(const std::vector<Box>& boxes) {
    std::vector<int> count(static_cast<size_t>(kW) * kH, 0);
    for (const Box& b : boxes)
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, kH); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, kW); ++x) ++count[y * kW + x];
    return count;
}

bool SamePixels(const std::uint8_t* a, const std::uint8_t* b, const Box& box) {
    for (int y = box.y0; y < box.y1; ++y)
        if (std::memcmp(a + (static_cast<size_t>(y) * kW + box.x0) * 4,
                        b + (static_cast<size_t>(y) * kW + box.x0) * 4,
                        static_cast<size_t>(box.x1 - box.x0) * 4) != 0)
            return false;
    return true;
}

TEST(DrawFirst, EachPressShowsThePixelsAroundItFirstAndTheFrameOfOneGo) {
    GameFixture f(GameFixture::Start::FirstScene, {kW, kH});
    f.Open(44);  // level 45: a long stroke with sharp turns and crossings
    // The frames go into memory of our own, as into a window surface, so what is handed over
    // can be read while the rest is still to be drawn.
    std::vector<std::uint8_t> window(static_cast<size_t>(kW) * kH * 4);
    engine::FrameRasterizer first(app::GameRasterOptions()), plain(app::GameRasterOptions());
    first.SetTarget(window.data(), kW, kH);
    auto frame = [&](std::optional<Box> around) {
        const engine::DrawList& list = f.runner.platform().lastFrame();
        const engine::Image& want = plain.Rasterize(list);
        int calls = 0;
        std::vector<Box> handed;
        if (around)
            first.DrawFirst(*around, [&](const std::vector<Box>& near) {
                ++calls;
                handed = near;
                for (const Box& b : near) {
                    EXPECT_TRUE(b.x0 >= around->x0 && b.y0 >= around->y0 && b.x1 <= around->x1 &&
                                b.y1 <= around->y1 && b.x1 > b.x0 && b.y1 > b.y0);
                    EXPECT_TRUE(SamePixels(window.data(), want.Pixels(), b))
                        << "handed over before its pixels were final";
                }
            });
        const engine::Image& got = first.Rasterize(list);
        EXPECT_EQ(got.Pixels(), window.data());
        EXPECT_EQ(std::memcmp(window.data(), want.Pixels(), window.size()), 0);
        // The window is told the same pixels changed, and what went ahead is all that lies near.
        EXPECT_EQ(Coverage(first.changed()), Coverage(plain.changed()));
        if (around) {
            EXPECT_LE(calls, 1);
            EXPECT_EQ(Coverage(handed),
                      Coverage(engine::SplitAround(first.changed(), *around).near));
        }
        return calls;
    };
    frame(std::nullopt);
    const auto& codes = f.board().pairLevel;
    ASSERT_GT(codes.size(), 10u);
    std::vector<std::string> dots{std::string(core::FirstDotOf(codes[0]))};
    for (const std::string& code : codes) dots.emplace_back(core::SecondDotOf(code));
    for (size_t i = 0; i + 1 < dots.size(); ++i) {
        SCOPED_TRACE("dot " + dots[i]);
        // Off the dot's centre by a few pixels, as a finger lands.
        const engine::Vec2 at = f.ScreenOfDot(dots[i]) + engine::Vec2{3, -2};
        f.runner.Press(at);
        ASSERT_EQ(f.board().tmpList.size(), i + 1) << "the press drew no edge";
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // The dot lights under the finger: something near it is always handed over first.
        EXPECT_EQ(frame(Box{x - kHalf, y - kHalf, x + kHalf, y + kHalf}), 1);
        f.runner.Release(at);
        for (int n = 0; n < 12; ++n) {
            frame(std::nullopt);
            f.runner.Frames(1);
        }
    }
    // Where nothing changed nothing is handed over, and the frame is still drawn whole.
    f.runner.Press({2, 2});
    EXPECT_EQ(frame(Box{kW - 40, kH - 40, kW + 24, kH + 24}), 0);
}

// A press lights a dot whose neighbour was drawn long ago, its layer let go since. Where the
// pixels under the finger show only a sliver of the neighbour, that sliver is drawn straight
// and no layer of all of it is made first; where they show most of it, it is made as before.
TEST(DrawFirst, ASliverOfANeighbourNotKeptIsDrawnWithoutMakingAllOfIt) {
    const engine::ImagePtr dot = test::ShadedBall(68, 90), lit = test::ShadedBall(68, 240);
    struct Case {
        const char* name;
        float neighbour_dx;  // from the pressed dot's left edge
        bool made;           // the neighbour's layer made in the press's square
    };
    for (const Case& c : {Case{"a sliver", 30.4f, false}, Case{"most of it", 8.3f, true},
                          Case{"none of it", 60.0f, false}}) {
        SCOPED_TRACE(c.name);
        const Rect pressed{20.6f, 30.2f, 34.5f, 34.5f};
        DrawList list;
        list.width = 160, list.height = 120;
        list.clear = {0.1f, 0.1f, 0.2f, 1};
        list.commands.push_back(DrawCommand::Image(dot, pressed));
        list.commands.push_back(DrawCommand::Image(
            dot, {pressed.x + c.neighbour_dx, pressed.y + 3.1f, pressed.w, pressed.h}));
        engine::FrameRasterizer first({.only_changed = true}), plain({.only_changed = true});
        // Long enough a still board for every layer made by its first frame to be let go.
        for (int n = 0; n <= art::RasterCache::kProbationFrames + 2; ++n) {
            ASSERT_EQ(first.Rasterize(list).rgba, plain.Rasterize(list).rgba);
        }
        ASSERT_EQ(first.cache().size(), 0u);
        ASSERT_EQ(plain.cache().size(), 0u);

        list.commands[0] = DrawCommand::Image(lit, pressed);
        int calls = 0;
        // Wider than what changed: all of it is drawn first, nothing is left for after.
        first.DrawFirst({0, 0, 90, 100}, [&](const std::vector<Box>&) { ++calls; });
        const engine::Image& got = first.Rasterize(list);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got.rgba, plain.Rasterize(list).rgba);
        EXPECT_EQ(got.rgba, engine::RasterizeDrawList(list).rgba);
        const size_t neighbour_made = c.neighbour_dx < 50 ? 1 : 0;
        EXPECT_EQ(plain.cache().size(), 1 + neighbour_made);
        EXPECT_EQ(first.cache().size(), c.made ? 2u : 1u);
        // The next frame that shows all of the neighbour finds or makes it, and draws the same.
        list.commands[1].rect.y += 1;
        EXPECT_EQ(first.Rasterize(list).rgba, plain.Rasterize(list).rgba);
    }
}

}  // namespace
