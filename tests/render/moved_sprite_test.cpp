// Upright sprites on the 1/256-pixel grid are kept once for every place a whole number of
// pixels away (a board's dots): each place shows the very bytes drawn there, inside the clip and
// the window redrawn, and a sprite off the grid or turned is still kept per place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

struct Place {
    float x, y;
};

struct Case {
    std::string name;
    int source;  // the picture's side
    float w, h;
    Color tint;
    float rotation;
    std::vector<Place> places;
    std::uint64_t layers;  // made for all the places
    int width = 200;       // of the canvas
};

Image Backdrop(int width = 200) {
    Image img(width, 160, "backdrop");
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x & 255), p[1] = static_cast<std::uint8_t>(2 * y),
            p[2] = 90, p[3] = 255;
        }
    return img;
}

// What a layer made at the sprite's own place lays: drawn alone onto clear pixels, packed and
// laid on, inside `clip` when given.
void LayDrawnThere(Image& onto, const Image& src, Rect at, Color tint, float rotation,
                   const Rect* clip = nullptr) {
    Image alone(onto.width, onto.height, "alone");
    art::Painter(alone).BlitScaled(src, at, tint, rotation);
    art::Painter canvas(onto);
    if (clip) canvas.PushClip(*clip);
    art::CompositeLayer(canvas, art::PackLayer(alone, 0, 0));
}

TEST(MovedSprite, EachPlaceShowsTheBytesDrawnThereFromOneLayerPerGridOffset) {
    const std::vector<Case> cases = {
        {"enlarged", 24, 40, 40, {1, 1, 1, 1}, 0, {{10, 12}, {70, 40}, {131, 99}, {12, 100}}, 1},
        {"shrunk",
         64,
         36,
         30,
         {1, 1, 1, 1},
         0,
         {{5.5f, 7.25f}, {80.5f, 60.25f}, {150.5f, 3.25f}},
         1},
        {"faded and tinted",
         32,
         33.5f,
         33.5f,
         {0.8f, 0.5f, 1, 0.6f},
         0,
         {{20.75f, 30.5f}, {101.75f, 90.5f}},
         1},
        // Two grid offsets among four places: a layer each.
        {"two offsets",
         24,
         30,
         30,
         {1, 1, 1, 1},
         0,
         {{10.5f, 10.25f}, {60, 10.25f}, {110.5f, 80.25f}, {150, 100.25f}},
         2},
        {"on the finest grid",
         24,
         28,
         28,
         {1, 1, 1, 1},
         0,
         {{10 + 1 / 256.0f, 9}, {90 + 1 / 256.0f, 50}},
         1},
        // Off the grid or turned: one layer per place, as before.
        {"off the grid", 24, 30, 30, {1, 1, 1, 1}, 0, {{10.1f, 10}, {70.1f, 10}, {130.1f, 70}}, 3},
        // Off the grid at places a whole number of pixels apart whose floats have the very same
        // fraction: still a layer each.
        {"off the grid far out",
         24,
         30.3f,
         30.3f,
         {1, 1, 1, 1},
         0,
         {{1030.1f, 10.3f}, {1060.1f, 10.3f}, {1090.1f, 90.3f}},
         3,
         1200},
        {"turned", 24, 30, 30, {1, 1, 1, 1}, 20, {{10, 10}, {70, 10}}, 2},
        // Partly off the canvas: what is made there is only what shows.
        {"off the edge", 24, 40, 40, {1, 1, 1, 1}, 0, {{-15, 20}, {40, 20}, {180, 140}}, 3},
    };
    for (const Case& c : cases) {
        const ImagePtr ball = test::ShadedBall(c.source, 120);
        Image cached = Backdrop(c.width), plain = Backdrop(c.width);
        art::Painter cached_canvas(cached);
        art::RasterCache cache;
        for (const Place& p : c.places) {
            const Rect at{p.x, p.y, c.w, c.h};
            ASSERT_NE(cache.BlitScaled(cached_canvas, ball, at, c.tint, c.rotation), nullptr)
                << c.name;
            LayDrawnThere(plain, *ball, at, c.tint, c.rotation);
        }
        EXPECT_EQ(cached.rgba, plain.rgba) << c.name;
        EXPECT_EQ(cache.misses(), c.layers) << c.name;
        // Every place again, from the layers kept: the same bytes, nothing made.
        Image again = Backdrop(c.width);
        art::Painter again_canvas(again);
        for (const Place& p : c.places)
            cache.BlitScaled(again_canvas, ball, {p.x, p.y, c.w, c.h}, c.tint, c.rotation);
        EXPECT_EQ(again.rgba, plain.rgba) << c.name;
        EXPECT_EQ(cache.misses(), c.layers) << c.name;
    }
}

// A layer made at one place and laid at another inside a clip, and inside the window of a
// redrawn part, shows exactly what drawing there under that clip shows; its damage is where it
// was laid.
TEST(MovedSprite, ALayerLaidElsewhereKeepsToTheClipAndTheWindowAndReportsItsPlace) {
    const ImagePtr ball = test::ShadedBall(24, 60);
    const Color tint{1, 1, 1, 1};
    const Rect first{20.5f, 20.25f, 40, 40}, moved{111.5f, 83.25f, 40, 40};
    art::RasterCache cache;
    {
        Image img = Backdrop();
        art::Painter canvas(img);
        cache.BlitScaled(canvas, ball, first, tint);
    }
    struct Limit {
        std::string name;
        Rect clip;
        bool window;
    };
    for (const Limit& l : std::vector<Limit>{{"clip", {100, 70, 30, 60}, false},
                                             {"window", {125, 95, 50, 10}, true}}) {
        Image cached = Backdrop(), plain = Backdrop();
        art::Painter cached_canvas(cached);
        const art::Layer::Box box{static_cast<int>(l.clip.x), static_cast<int>(l.clip.y),
                                  static_cast<int>(l.clip.x + l.clip.w),
                                  static_cast<int>(l.clip.y + l.clip.h)};
        if (l.window) {
            cache.SetWindow(&box);
        } else {
            cached_canvas.PushClip(l.clip);
        }
        const art::Layer* laid = cache.BlitScaled(cached_canvas, ball, moved, tint);
        cache.SetWindow(nullptr);
        LayDrawnThere(plain, *ball, moved, tint, 0, &l.clip);
        EXPECT_EQ(cached.rgba, plain.rgba) << l.name;
        EXPECT_EQ(cache.misses(), 1u) << l.name;
        ASSERT_NE(laid, nullptr) << l.name;
        // Every pixel it changed lies in one of the boxes it reports.
        const Image before = Backdrop();
        int changed = 0;
        for (int y = 0; y < cached.height; ++y)
            for (int x = 0; x < cached.width; ++x) {
                if (std::equal(cached.At(x, y), cached.At(x, y) + 4, before.At(x, y))) continue;
                ++changed;
                bool inside = false;
                for (const art::Layer::Box& b : laid->damage)
                    inside = inside || (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1);
                ASSERT_TRUE(inside) << l.name << " " << x << "," << y;
            }
        EXPECT_GT(changed, 0) << l.name;
    }
}

// A board of dots on the grid, one of them sliding by whole pixels while the frames are drawn
// only where they changed: every frame is the bytes of drawing the list whole.
TEST(MovedSprite, FramesOfDotsThatMoveByWholePixelsShowTheBytesOfTheWholeList) {
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.only_changed = true});
    const ImagePtr dot = test::ShadedBall(32, 200), ring = test::ShadedBall(20, 30);
    for (int t = 0; t < 24; ++t) {
        DrawList list;
        list.width = 220, list.height = 180;
        list.clear = {0.2f, 0.1f, 0.15f, 1};
        for (int i = 0; i < 6; ++i) {
            const float x = 8.5f + 34 * static_cast<float>(i), y = 30.25f + 40 * (i % 2);
            list.commands.push_back(DrawCommand::Image(dot, {x, y, 30, 30}, {1, 1, 1, 1}));
            list.commands.push_back(
                DrawCommand::Image(ring, {x + 5, y + 5, 20, 20}, {1, 1, 1, 0.7f}));
        }
        list.commands.push_back(DrawCommand::Image(
            dot,
            {10.5f + 7 * static_cast<float>(t), 120.25f - 3 * static_cast<float>(t % 5), 30, 30},
            {1, 1, 1, 1}));
        const Image& frame = raster.Rasterize(list);
        ASSERT_EQ(frame.rgba, engine::RasterizeDrawList(list).rgba) << "frame " << t;
    }
}

}  // namespace
