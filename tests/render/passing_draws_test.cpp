// Commands drawn passing (what an animation moves) show the bytes of the same commands kept as
// layers, in whole frames and in the boxes of a frame drawn where it changed, and leave no layer
// behind: the cache holds what stands still only.
#include <gtest/gtest.h>

#include <vector>

#include "render/draw_list_raster.h"
#include "shaded_ball.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::ImagePtr;

// A still backdrop of a card and a label, and a popup growing over it, frame `t` of its opening.
DrawList Opening(int t, const ImagePtr& star, bool passing) {
    DrawList list;
    list.width = 240, list.height = 200;
    list.clear = {0.1f, 0.2f, 0.3f, 1};
    list.commands.push_back(
        DrawCommand::RoundRect({10, 10, 100, 60}, 8, {0.9f, 0.8f, 0.2f, 1}, {0, 0, 0, 1}, 2));
    list.commands.push_back(DrawCommand::Text("Level 7", {10, 150, 120, 30}, 18, {1, 1, 1, 1}));
    const float s = 0.8f + 0.2f * static_cast<float>(t) / 9.0f;
    const float w = 160 * s, h = 120 * s;
    std::vector<DrawCommand> popup = {
        DrawCommand::RoundRect({120 - w / 2, 100 - h / 2, w, h}, 12 * s, {0.2f, 0.3f, 0.9f, 0.9f}),
        DrawCommand::Image(star, {120 - 20 * s, 70 - 20 * s, 40 * s, 40 * s}, {1, 1, 1, s}),
        DrawCommand::Text("Well done", {120 - w / 2, 110, w, 24}, 16 * s, {1, 1, 1, s}),
        DrawCommand::Disc({120, 140}, 9 * s, {1, 0.5f, 0.2f, 1}, 2)};
    for (DrawCommand& c : popup) {
        c.passing = passing;
        list.commands.push_back(std::move(c));
    }
    return list;
}

TEST(PassingDraws, ShowTheBytesOfKeptLayersAndKeepNoneOfTheirOwn) {
    const ImagePtr star = test::ShadedBall(32, 180);
    for (const bool only_changed : {false, true}) {
        engine::FrameRasterizer passing(
            engine::FrameRasterizer::Options{.only_changed = only_changed});
        engine::FrameRasterizer kept(
            engine::FrameRasterizer::Options{.only_changed = only_changed});
        for (int t = 0; t < 10; ++t) {
            const engine::Image& a = passing.Rasterize(Opening(t, star, true));
            const engine::Image& b = kept.Rasterize(Opening(t, star, false));
            ASSERT_EQ(a.rgba, b.rgba) << "frame " << t << (only_changed ? ", changed parts" : "");
        }
        // The card and the label only; the kept rasteriser holds the popup's frames too.
        EXPECT_EQ(passing.cache().size(), 2u) << only_changed;
        EXPECT_GT(kept.cache().size(), 2u) << only_changed;
    }
}

}  // namespace
