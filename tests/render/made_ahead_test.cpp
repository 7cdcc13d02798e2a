// Sprites a coming frame may draw are made into layers before it; the frame that draws them
// then finds them, and shows the very bytes it would have drawn without them.
#include <gtest/gtest.h>

#include <memory>

#include "render/draw_list_raster.h"
#include "render/raster_cache.h"
#include "shaded_ball.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Image;
using engine::ImagePtr;
using engine::Rect;

using test::ShadedBall;

TEST(MadeAhead, TheCacheMakesALayerOnceAndTheDrawFindsIt) {
    const ImagePtr ball = ShadedBall(96, 120);
    const Rect at{10.3f, 7.6f, 30.2f, 30.2f};
    const Color tint{1, 1, 1, 0.875f};
    Image frame(64, 64, "frame"), plain(64, 64, "plain");
    art::Painter canvas(frame), plain_canvas(plain);
    art::RasterCache cache;
    EXPECT_TRUE(cache.MakeAhead(canvas, ball, at, tint));
    EXPECT_EQ(frame.rgba, Image(64, 64, "frame").rgba) << "made ahead, yet laid on the frame";
    EXPECT_FALSE(cache.MakeAhead(canvas, ball, at, tint)) << "made twice";
    EXPECT_EQ(cache.misses(), 1u);
    cache.EndFrame();
    // Another place, tint or clip is another layer.
    EXPECT_TRUE(cache.MakeAhead(canvas, ball, {10.4f, 7.6f, 30.2f, 30.2f}, tint));
    EXPECT_TRUE(cache.MakeAhead(canvas, ball, at, {1, 1, 1, 1}));
    canvas.PushClip({0, 0, 40, 40});
    EXPECT_TRUE(cache.MakeAhead(canvas, ball, at, tint));
    canvas.PopClip();
    // Nothing to draw makes nothing.
    EXPECT_FALSE(cache.MakeAhead(canvas, ball, {100, 100, 10, 10}, tint));
    EXPECT_FALSE(cache.MakeAhead(canvas, nullptr, at, tint));
    const auto misses = cache.misses();
    cache.EndFrame();

    ASSERT_NE(cache.BlitScaled(canvas, ball, at, tint), nullptr);
    EXPECT_EQ(cache.misses(), misses) << "the draw made its layer again";
    art::RasterCache fresh;
    fresh.BlitScaled(plain_canvas, ball, at, tint);
    EXPECT_EQ(frame.rgba, plain.rgba);
}

TEST(MadeAhead, FramesMakeAFewAtATimeAndShowTheSameBytes) {
    const ImagePtr ball = ShadedBall(128, 60), lit = ShadedBall(128, 250);
    DrawList list;
    list.width = 160, list.height = 120;
    list.clear = {0.1f, 0.1f, 0.2f, 1};
    for (int i = 0; i < 6; ++i) {
        const Rect at{5.7f + 25.3f * i, 40.2f, 24.6f, 24.6f};
        list.commands.push_back(DrawCommand::Image(ball, at));
        // What a press on this ball would bring: its lit look and a marker on it.
        list.ahead.push_back(DrawCommand::Image(lit, at));
        list.ahead.push_back(
            DrawCommand::Image(ball, {at.x - 3, at.y - 3, at.w + 6, at.h + 6}, {1, 1, 1, 0.875f}));
    }
    engine::FrameRasterizer ahead({.only_changed = true}), without({.only_changed = true});
    DrawList bare = list;
    bare.ahead.clear();
    // A breathing square somewhere else, so each frame changes.
    list.commands.push_back(DrawCommand::RoundRect({2, 2, 10, 10}, 2, {1, 0, 0, 1}));
    bare.commands.push_back(list.commands.back());
    std::uint64_t made = 0;
    for (int frame = 0; frame < 8; ++frame) {
        list.commands.back().rect.w = bare.commands.back().rect.w = 10.0f + frame;
        const auto before = ahead.cache().misses() - without.cache().misses();
        ASSERT_EQ(ahead.Rasterize(list).rgba, without.Rasterize(bare).rgba) << "frame " << frame;
        const auto now = ahead.cache().misses() - without.cache().misses();
        EXPECT_LE(now - before, 2u) << "too many made in one frame";
        // The frame that first tells of them draws no slower for them: a press is such a frame.
        if (frame == 0) {
            EXPECT_EQ(now - before, 0u) << "made in the frame that brought them";
        }
        made = now;
    }
    EXPECT_EQ(made, 12u) << "every sprite ahead made once";
    // The press: the third ball lit, its marker put on it; nothing new is made.
    DrawList pressed = list, pressed_bare = bare;
    pressed.commands[2] = pressed_bare.commands[2] = list.ahead[4];
    pressed.commands.push_back(list.ahead[5]);
    pressed_bare.commands.push_back(list.ahead[5]);
    const auto misses = ahead.cache().misses();
    ASSERT_EQ(ahead.Rasterize(pressed).rgba, without.Rasterize(pressed_bare).rgba);
    EXPECT_EQ(ahead.cache().misses(), misses);
}

}  // namespace
