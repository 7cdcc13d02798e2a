// A frame drawn in BGRA must be, byte for byte, the RGBA frame of the same draw list with red
// and blue swapped, whatever reaches the frame: the clear colour, the background, kept layers,
// draws too large to keep, a stroke whose free end moves or that grows by an edge, and frames
// redrawn only in parts. A wrong channel anywhere would show as wrong colours on the desktop.
#include <gtest/gtest.h>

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

// Channels that differ everywhere, so a swap or a lost swap cannot go unseen; translucent at
// one edge so the blended stretch shows.
ImagePtr Sprite(int w, int h, const char* name) {
    auto img = std::make_shared<Image>(w, h, name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img->At(x, y);
            p[0] = static_cast<std::uint8_t>(200 - 7 * x);
            p[1] = static_cast<std::uint8_t>(30 + 5 * y);
            p[2] = static_cast<std::uint8_t>(60 + 3 * (x ^ y));
            p[3] = x == 0 ? 90 : 255;
        }
    return img;
}

DrawList Scene(const ImagePtr& background, const ImagePtr& sprite) {
    DrawList list;
    list.width = 200;
    list.height = 260;
    list.clear = {0.9f, 0.2f, 0.05f, 1};
    list.background = background;
    list.commands.push_back(DrawCommand::RoundRect({10, 12, 150, 90}, 12, {0.1f, 0.3f, 0.8f, 0.7f},
                                                   {1, 0.5f, 0.1f, 1}, 3));
    list.commands.push_back(DrawCommand::Line({{20, 40}, {170, 60}, {110, 200}}, 7,
                                              {1, 0.75f, 0.2f, 0.9f}, 8));  // the stroke
    list.commands.push_back(DrawCommand::Disc({20, 40}, 10, {0.95f, 0.9f, 0.1f, 1}, 3));
    list.commands.push_back(DrawCommand::Image(sprite, {120, 150, 50, 40}, {1, 0.8f, 0.6f, 0.9f}));
    list.commands.push_back(DrawCommand::Image(sprite, {30, 170, 60, 30}, {1, 1, 1, 1}, 20));
    list.commands.push_back(DrawCommand::ClipPush({10, 220, 180, 30}));
    list.commands.push_back(
        DrawCommand::Text("12:34 red", {10, 222, 180, 26}, 20, {1, 0.2f, 0, 1}));
    list.commands.push_back(DrawCommand::ClipPop());
    list.commands.push_back(DrawCommand::Disc({110, 200}, 15, {0.2f, 1, 0.4f, 0.6f}));
    return list;
}

Image Swapped(Image image) {
    engine::SwapRedBlue(image);
    return image;
}

// The same list through an RGBA and a BGRA rasteriser; both must report the same changed parts.
void ExpectSwappedTwin(FrameRasterizer& rgba, FrameRasterizer& bgra, const DrawList& list) {
    const Image& a = rgba.Rasterize(list);
    const Image& b = bgra.Rasterize(list);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    ASSERT_TRUE(b.rgba == Swapped(a).rgba);
    ASSERT_EQ(bgra.changed().size(), rgba.changed().size());
    for (size_t i = 0; i < rgba.changed().size(); ++i) {
        const auto &p = rgba.changed()[i], &q = bgra.changed()[i];
        EXPECT_TRUE(p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1) << i;
    }
}

TEST(FrameByteOrder, BgraFramesAreTheRgbaFramesWithRedAndBlueSwapped) {
    struct Case {
        const char* what;
        FrameRasterizer::Options options;
    };
    // A small layer bound sends the cover and the stroke down the too-large-to-keep paths.
    const Case cases[] = {
        {"whole frames", {.only_changed = false}},
        {"changed parts only", {.only_changed = true}},
        {"layers too large to keep", {.layer_bytes = 64 << 10, .only_changed = true}},
        {"the base painted again, not kept", {.only_changed = true, .base_bytes = 0}},
        {"the base in tiles", {.only_changed = true, .base_bytes = 0, .base_tile_bytes = 64 << 10}},
    };
    const ImagePtr background = Sprite(20, 26, "background");
    const ImagePtr sprite = Sprite(12, 10, "sprite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRasterizer::Options bgra_options = c.options;
        bgra_options.order = PixelOrder::Bgra;
        FrameRasterizer rgba(c.options), bgra(bgra_options);
        ASSERT_EQ(bgra.order(), PixelOrder::Bgra);
        DrawList list = Scene(background, sprite);
        ExpectSwappedTwin(rgba, bgra, list);
        ExpectSwappedTwin(rgba, bgra, list);  // a still frame

        // The free end moves, then the stroke grows by an edge, then it moves again.
        std::vector<engine::Vec2>& points = list.commands[1].points;
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE(step);
            if (step == 5) points.push_back(points.back());
            points.back() = points.back() + engine::Vec2{static_cast<float>(step % 3) * 4 - 3, 5};
            list.commands.back().center = points.back();
            ExpectSwappedTwin(rgba, bgra, list);
        }
        // A translucent cover over everything, made larger each frame as a popup's is.
        for (int step = 0; step < 3; ++step) {
            const float grow = 6.0f * static_cast<float>(step);
            DrawList covered = list;
            covered.commands.push_back(DrawCommand::RoundRect(
                {-grow, -grow, 200 + 2 * grow, 260 + 2 * grow}, 0, {0, 0, 0.1f, 0.55f}));
            covered.commands.push_back(
                DrawCommand::RoundRect({30, 60, 140, 120}, 18, {0.95f, 0.9f, 0.8f, 1}));
            ExpectSwappedTwin(rgba, bgra, covered);
        }
        // The background goes: the clear colour alone, then a translucent one.
        list.background = nullptr;
        ExpectSwappedTwin(rgba, bgra, list);
        list.clear = {0.2f, 0.6f, 0.9f, 0.4f};
        ExpectSwappedTwin(rgba, bgra, list);
        // A new size.
        list.width = 150;
        list.height = 170;
        list.background = background;
        ExpectSwappedTwin(rgba, bgra, list);
        // A background larger than the frame, shrunk onto the translucent clear colour.
        list.background = Sprite(420, 500, "large background");
        ExpectSwappedTwin(rgba, bgra, list);
    }
}

TEST(FrameByteOrder, ANewOrderTakesEffectWithTheNextFrameDrawnWhole) {
    const ImagePtr background = Sprite(20, 26, "background");
    const ImagePtr sprite = Sprite(12, 10, "sprite");
    const DrawList list = Scene(background, sprite);
    const Image rgba = engine::RasterizeDrawList(list);
    FrameRasterizer raster(FrameRasterizer::Options{.only_changed = true});
    EXPECT_EQ(raster.order(), PixelOrder::Rgba);
    raster.Rasterize(list);
    EXPECT_EQ(raster.SetOrder(PixelOrder::Bgra), PixelOrder::Bgra);
    EXPECT_TRUE(raster.Rasterize(list).rgba == Swapped(rgba).rgba);
    ASSERT_EQ(raster.changed().size(), 1u) << "every pixel changed";
    EXPECT_EQ(raster.changed()[0].x1, list.width);
    EXPECT_EQ(raster.changed()[0].y1, list.height);
    raster.Rasterize(list);
    EXPECT_TRUE(raster.changed().empty()) << "the same frame again changes nothing";
    EXPECT_EQ(raster.SetOrder(PixelOrder::Rgba), PixelOrder::Rgba);
    EXPECT_TRUE(raster.Rasterize(list).rgba == rgba.rgba);
}

TEST(FrameByteOrder, WithoutLayersFramesStayRgba) {
    // Plain Painter calls blend straight onto the frame in RGBA: the order asked for is refused.
    FrameRasterizer raster(
        FrameRasterizer::Options{.keep_layers = false, .order = PixelOrder::Bgra});
    EXPECT_EQ(raster.order(), PixelOrder::Rgba);
    EXPECT_EQ(raster.SetOrder(PixelOrder::Bgra), PixelOrder::Rgba);
    const ImagePtr background = Sprite(20, 26, "background");
    const DrawList list = Scene(background, Sprite(12, 10, "sprite"));
    FrameRasterizer plain(FrameRasterizer::Options{.keep_layers = false});
    EXPECT_TRUE(raster.Rasterize(list).rgba == plain.Rasterize(list).rgba);
}

}  // namespace
