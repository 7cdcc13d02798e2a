// What a frame drew over is put back from the base under every frame: the clear colour with
// the background stretched on top. Whatever was drawn and taken away before, and whether the
// background or the size changed, each frame must be the very bytes of the same draw list drawn
// from nothing.
#include <gtest/gtest.h>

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

// A background with a translucent corner, so both the opaque and the blended stretch show.
ImagePtr Background(int w, int h) {
    auto img = std::make_shared<Image>(w, h, "background");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img->At(x, y);
            p[0] = static_cast<std::uint8_t>(20 + 9 * x);
            p[1] = static_cast<std::uint8_t>(40 + 5 * y);
            p[2] = static_cast<std::uint8_t>(90 + 3 * (x ^ y));
            p[3] = (x < 2 && y < 2) ? 120 : 255;
        }
    return img;
}

DrawList Board(int w, int h, const ImagePtr& background) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clear = {0.3f, 0.1f, 0.2f, 1};
    list.background = background;
    list.commands.push_back(DrawCommand::RoundRect({12, 14, 90, 60}, 10, {0.2f, 0.3f, 0.5f, 0.7f}));
    list.commands.push_back(
        DrawCommand::Line({{20, 100}, {140, 120}, {60, 200}}, 6, {1, 0.8f, 0.4f, 0.85f}, 7));
    list.commands.push_back(DrawCommand::Disc({130, 40}, 16, {1, 1, 1, 0.6f}));
    list.commands.push_back(DrawCommand::Disc({60, 200}, 11, {0.9f, 0.9f, 1, 1}, 2));
    return list;
}

TEST(FrameRestore, EveryFrameIsTheBytesOfDrawingItFromNothing) {
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
    };
    const Step steps[] = {
        {"a disc moves",
         [](DrawList& l) {
             l.commands[2].center = {100, 70};
         }},
        {"the free end moves",
         [](DrawList& l) {
             l.commands[1].points.back() = {90, 150};
         }},
        {"a panel goes", [](DrawList& l) { l.commands.erase(l.commands.begin()); }},
        {"a panel comes back",
         [](DrawList& l) {
             l.commands.insert(
                 l.commands.begin(),
                 DrawCommand::RoundRect({12, 14, 90, 60}, 10, {0.2f, 0.3f, 0.5f, 0.7f}));
         }},
        {"many small changes",
         [](DrawList& l) {
             for (int i = 0; i < 24; ++i)
                 l.commands.push_back(DrawCommand::Disc({8.0f + 7 * i, 8.0f + 9 * (i % 5)}, 3,
                                                        {0.4f, 1, 0.6f, 0.5f}));
         }},
        {"they all go", [](DrawList& l) { l.commands.resize(4); }},
        {"a cover over most of the frame",
         [](DrawList& l) {
             l.commands.push_back(DrawCommand::RoundRect(
                 {0, 0, static_cast<float>(l.width), static_cast<float>(l.height) * 0.8f}, 0,
                 {0, 0, 0, 0.5f}));
         }},
        {"the cover goes", [](DrawList& l) { l.commands.pop_back(); }},
        {"a new clear colour",
         [](DrawList& l) {
             l.clear = {0.1f, 0.5f, 0.1f, 1};
         }},
        {"a disc moves on the new colour",
         [](DrawList& l) {
             l.commands[2].center = {40, 160};
         }},
        {"a new background", [](DrawList& l) { l.background = Background(5, 7); }},
        {"no background", [](DrawList& l) { l.background = nullptr; }},
        {"the background comes back", [](DrawList& l) { l.background = Background(4, 6); }},
        {"the frame is resized",
         [](DrawList& l) {
             l.width += 20;
             l.height += 10;
         }},
        {"a disc moves after the resize",
         [](DrawList& l) {
             l.commands[2].center = {150, 30};
         }},
    };
    struct Size {
        const char* what;
        int w, h, bg_w, bg_h;
    };
    struct Base {
        const char* what;
        size_t bytes, tiles;
    };
    const Size sizes[] = {
        {"background enlarged", 180, 240, 9, 12},
        {"background shrunk", 60, 80, 90, 120},
    };
    // Without a copy of the base, what was drawn over is painted again from the picture, or
    // copied from tiles of it painted before: room for two tiles, so they are dropped too.
    const Base bases[] = {
        {"", static_cast<size_t>(-1), 0},
        {", base painted again", 0, 0},
        {", base in tiles", 0, 64 << 10},
    };
    for (const Size& size : sizes)
        for (const bool only_changed : {false, true})
            for (const Base& base : bases) {
                SCOPED_TRACE(std::string(size.what) + (only_changed ? ", changed parts only" : "") +
                             base.what);
                FrameRasterizer raster(FrameRasterizer::Options{.only_changed = only_changed,
                                                                .base_bytes = base.bytes,
                                                                .base_tile_bytes = base.tiles});
                DrawList list = Board(size.w, size.h, Background(size.bg_w, size.bg_h));
                ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba);
                for (const Step& step : steps) {
                    SCOPED_TRACE(step.what);
                    step.change(list);
                    ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba);
                    // Drawn again unchanged: nothing may be left of what the frame before restored.
                    ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba);
                }
            }
}

TEST(FrameRestore, WithoutLayersTooEveryFrameStartsFromTheBackground) {
    FrameRasterizer raster(FrameRasterizer::Options{.keep_layers = false});
    DrawList list = Board(120, 160, Background(6, 8));
    const Image first = raster.Rasterize(list);
    list.commands[2].center = {70, 100};
    raster.Rasterize(list);
    list.commands[2].center = {130, 40};
    EXPECT_EQ(raster.Rasterize(list).rgba, first.rgba);
}

}  // namespace
