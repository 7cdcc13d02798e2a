// Frames drawn into memory the rasteriser does not own (the window surface): whatever happened
// to that memory between frames, as long as it was told, each frame left there must be the
// very bytes of the draw list drawn from nothing, in the frame's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/draw_list_raster.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::FrameRasterizer;
using engine::Image;
using engine::ImagePtr;
using engine::PixelOrder;

// Red climbs with x, green with y, blue with x ^ y, so a stretch put back in the wrong place or
// with red and blue exchanged shows. At 6 by 9 nothing wraps: the largest blue is 70 + 5 * (5 ^ 8)
// = 135.
ImagePtr Background(int w, int h) {
    auto img = std::make_shared<Image>(w, h, "background");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img->At(x, y);
            p[0] = static_cast<std::uint8_t>(30 + 11 * x);
            p[1] = static_cast<std::uint8_t>(50 + 7 * y);
            p[2] = static_cast<std::uint8_t>(70 + 5 * (x ^ y));
            // The one texel of alpha 100 lets the clear colour through; under opaque texels a new
            // clear colour would not show.
            p[3] = (x == 0 && y == 0) ? 100 : 255;
        }
    return img;
}

// The steps below reach into the commands by index, 1 for the stroke and 2 for the disc, so a
// command put in before those would make the steps change another one.
DrawList Board(int w, int h) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clear = {0.2f, 0.1f, 0.3f, 1};
    list.background = Background(6, 9);
    list.commands.push_back(DrawCommand::RoundRect({10, 12, 80, 50}, 9, {0.3f, 0.3f, 0.6f, 0.7f}));
    list.commands.push_back(
        DrawCommand::Line({{20, 90}, {120, 110}, {50, 170}}, 6, {1, 0.7f, 0.3f, 0.9f}, 6));
    list.commands.push_back(DrawCommand::Disc({110, 40}, 14, {1, 1, 1, 0.6f}));
    list.commands.push_back(DrawCommand::Text("Level 7", {0, 180, static_cast<float>(w), 24}, 18,
                                              Color::Rgb(0xffffff)));
    return list;
}

// The window's memory: handed to the rasteriser, drawn on by others, made anew.
struct Surface {
    // Rows lie without a gap, w * 4 bytes each: SetTarget is given only pointer, width and height,
    // with no stride.
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    void Make(int width, int height) {
        w = width, h = height;
        // Junk rather than zeros, so a pixel left undrawn shows. The buffer may move here, so a
        // pointer handed out before is no longer good and SetTarget must follow before the next
        // frame.
        pixels.assign(static_cast<size_t>(w) * h * 4, 0x5a);
    }
    // The box is half open and is not cut to the memory: the caller keeps it inside, or the memset
    // would run past the end.
    void Scribble(const engine::PixelBox& b) {
        for (int y = b.y0; y < b.y1; ++y)
            std::memset(&pixels[(static_cast<size_t>(y) * w + b.x0) * 4], 0xee,
                        static_cast<size_t>(b.x1 - b.x0) * 4);
    }
};

std::vector<std::uint8_t> Expected(const DrawList& list, PixelOrder order) {
    Image img = engine::RasterizeDrawList(list);
    if (order == PixelOrder::Bgra) engine::SwapRedBlue(img);
    return img.rgba;
}

// A single box has to hold all of b; two boxes that cover it only together give false.
bool Covers(const std::vector<engine::PixelBox>& boxes, const engine::PixelBox& b) {
    for (const engine::PixelBox& c : boxes)
        if (c.x0 <= b.x0 && c.y0 <= b.y0 && c.x1 >= b.x1 && c.y1 >= b.y1) return true;
    return false;
}

// The steps run in order on one list, surface and rasteriser, each starting from what the last one
// left, so moving or dropping a step changes what the later ones test.
TEST(FrameTarget, FramesLeftInOutsideMemoryAreTheBytesOfDrawingThemFromNothing) {
    struct Step {
        const char* what;
        // Changes the list, the memory or what the rasteriser is told before the next frame.
        std::function<void(DrawList&, Surface&, FrameRasterizer&)> before;
        bool into_surface = true;  // the frame is to be drawn into the surface
    };
    // 90 by 30 pixels across the stroke's second edge, so putting it back takes both the base and
    // part of a command.
    const engine::PixelBox toast{30, 120, 120, 150};
    const Step steps[] = {
        {"a disc moves",
         [](DrawList& l, Surface&, FrameRasterizer&) {
             l.commands[2].center = {90, 70};
         }},
        {"the free end moves",
         [](DrawList& l, Surface&, FrameRasterizer&) {
             l.commands[1].points.back() = {80, 150};
         }},
        {"an overlay drawn over part of it, and told",
         [&](DrawList&, Surface& s, FrameRasterizer& r) {
             s.Scribble(toast);
             // The list is unchanged in this step, so this call is the only sign that the pixels
             // must be put back.
             r.Touched(toast);
         }},
        {"an overlay told while a disc moves",
         [&](DrawList& l, Surface& s, FrameRasterizer& r) {
             s.Scribble(toast);
             r.Touched(toast);
             // The disc moves within rows 46 to 84 and the toast covers rows 120 to 150, so one
             // frame has to mend two separate places.
             l.commands[2].center = {40, 60};
         }},
        {"an overlay reaching past the frame",
         [](DrawList&, Surface& s, FrameRasterizer& r) {
             // The writing stops at the edge of the memory while the box told runs 40 past it both
             // ways, to {190, 250} on a 150 by 210 frame.
             s.Scribble({100, 150, s.w, s.h});
             r.Touched({100, 150, s.w + 40, s.h + 40});
         }},
        {"a cover over most of it",
         [](DrawList& l, Surface&, FrameRasterizer&) {
             l.commands.push_back(DrawCommand::RoundRect(
                 {0, 0, static_cast<float>(l.width), static_cast<float>(l.height) * 0.8f}, 0,
                 {0, 0, 0, 0.5f}));
         }},
        {"the cover goes", [](DrawList& l, Surface&, FrameRasterizer&) { l.commands.pop_back(); }},
        {"the memory taken back and drawn on while away",
         [](DrawList& l, Surface& s, FrameRasterizer& r) {
             r.SetTarget(nullptr, 0, 0);
             // Not told, since the memory is no longer the target; the disc also moves meanwhile,
             // which leaves the surface a frame behind.
             s.Scribble({0, 0, s.w, 20});
             l.commands[2].center = {60, 40};
         },
         false},
        {"handed back",
         [](DrawList& l, Surface& s, FrameRasterizer& r) {
             // Pointer and size are those from before it was taken back, yet the top 20 rows hold
             // scribble: memory handed over must count as having unknown contents.
             r.SetTarget(s.pixels.data(), s.w, s.h);
             l.commands[2].center = {70, 50};
         }},
        {"a frame of another size than the memory",
         [](DrawList& l, Surface&, FrameRasterizer&) {
             l.width += 20;
             l.height += 10;
         },
         false},
        {"new memory of that size",
         [](DrawList&, Surface& s, FrameRasterizer& r) {
             s.Make(s.w + 20, s.h + 10);
             r.SetTarget(s.pixels.data(), s.w, s.h);
         }},
        {"new memory of the same size",
         [](DrawList& l, Surface& s, FrameRasterizer& r) {
             Surface other;
             // Made while the old buffer is still held, so the new one cannot get the same
             // address; the old one is freed with other, after the swap.
             other.Make(s.w, s.h);
             std::swap(s, other);
             r.SetTarget(s.pixels.data(), s.w, s.h);
             l.commands[2].center = {100, 30};
         }},
        {"a new clear colour",
         [](DrawList& l, Surface&, FrameRasterizer&) {
             l.clear = {0.1f, 0.5f, 0.2f, 1};
         }},
    };
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra})
        for (const bool only_changed : {false, true})
            for (const size_t base_bytes : {static_cast<size_t>(-1), size_t{0}}) {
                SCOPED_TRACE(std::string(order == PixelOrder::Bgra ? "BGRA" : "RGBA") +
                             (only_changed ? ", changed parts only" : "") +
                             (base_bytes == 0 ? ", base in tiles or painted again" : ""));
                // 96 KiB of tiles is less than the 150 * 210 * 4 = 126000 bytes of one frame, so
                // with base_bytes at 0 the tiles cannot hold the whole base at once.
                FrameRasterizer raster(FrameRasterizer::Options{.only_changed = only_changed,
                                                                .order = order,
                                                                .base_bytes = base_bytes,
                                                                .base_tile_bytes = 96 << 10});
                DrawList list = Board(150, 210);
                Surface surface;
                surface.Make(list.width, list.height);
                raster.SetTarget(surface.pixels.data(), surface.w, surface.h);
                const Image& first = raster.Rasterize(list);
                EXPECT_EQ(first.Pixels(), surface.pixels.data()) << "drawn in place";
                EXPECT_TRUE(first.rgba.empty()) << "no buffer of its own";
                ASSERT_EQ(surface.pixels, Expected(list, order));
                for (const Step& step : steps) {
                    SCOPED_TRACE(step.what);
                    step.before(list, surface, raster);
                    // The second round draws the same list again, to catch anything the step's
                    // frame left wrong for the one after it.
                    for (int again = 0; again < 2; ++again) {
                        const Image& frame = raster.Rasterize(list);
                        const std::vector<std::uint8_t> expected = Expected(list, order);
                        if (step.into_surface) {
                            ASSERT_EQ(frame.Pixels(), surface.pixels.data());
                            ASSERT_EQ(surface.pixels, expected);
                        } else {
                            ASSERT_EQ(std::vector<std::uint8_t>(frame.Pixels(),
                                                                frame.Pixels() + expected.size()),
                                      expected);
                        }
                    }
                }
            }
}

TEST(FrameTarget, WhatAnOverlayTouchedIsAmongTheNextFramesChangedParts) {
    FrameRasterizer raster(FrameRasterizer::Options{.only_changed = true});
    DrawList list = Board(150, 210);
    Surface surface;
    surface.Make(list.width, list.height);
    raster.SetTarget(surface.pixels.data(), surface.w, surface.h);
    raster.Rasterize(list);
    // The first frame fills new memory; this second one, with nothing moved, is the still frame.
    raster.Rasterize(list);
    EXPECT_TRUE(raster.changed().empty()) << "a still frame changes nothing";
    const engine::PixelBox toast{30, 120, 120, 150};
    surface.Scribble(toast);
    raster.Touched(toast);
    raster.Rasterize(list);
    EXPECT_TRUE(Covers(raster.changed(), toast));
    EXPECT_EQ(surface.pixels, Expected(list, PixelOrder::Rgba));
    raster.Rasterize(list);
    EXPECT_TRUE(raster.changed().empty()) << "told once, put right once";
}

}  // namespace
