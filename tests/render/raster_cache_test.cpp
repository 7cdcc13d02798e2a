// The frame rasteriser keeps what it drew as layers and restores only what the last frame drew
// over; its frames must still match the plain rasteriser, frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "render/draw_list_raster.h"
#include "render/font.h"
#include "render/raster_cache.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Image;
using engine::ImagePtr;
using engine::Rect;
using Kind = engine::DrawCommand::Kind;

// Splitting a blend in two (a kept layer, then the frame) may move a channel by this much.
constexpr int kTolerance = 2;

// The plain Painter calls, command by command onto the frame.
Image Plain(const DrawList& list) {
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.keep_layers = false});
    return raster.Rasterize(list);
}

// A round sprite with a soft edge and a hue that changes across it, so any misplaced or
// wrongly filtered texel shows.
ImagePtr Sprite(int size, std::uint8_t red) {
    auto img = std::make_shared<Image>(size, size, "sprite");
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = img->At(x, y);
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            p[0] = red;
            p[1] = static_cast<std::uint8_t>(255 * x / size);
            p[2] = static_cast<std::uint8_t>(255 * y / size);
            p[3] = static_cast<std::uint8_t>(255 * std::clamp(c - d, 0.0f, 1.0f));
        }
    return img;
}

const Color kWords{0.95f, 0.9f, 0.4f, 1};

DrawCommand Wrapped(DrawCommand text) {
    text.wrap = true;
    return text;
}

// Every kind of command: sprites shrunk, enlarged, rotated, tinted and translucent, text runs
// regular, bold, wrapped and shrunk to fit, lines with and without glow, and a clip that cuts
// through some of them.
DrawList ReferenceFrame(Color clear, const ImagePtr& dot, const ImagePtr& small) {
    DrawList list;
    list.width = 220;
    list.height = 300;
    list.clear = clear;
    auto bg = std::make_shared<Image>(2, 2, "bg");
    bg->rgba = {20, 30, 60, 255, 30, 40, 80, 255, 10, 20, 40, 255, 40, 20, 60, 255};
    list.background = bg;
    auto& c = list.commands;
    c.push_back(DrawCommand::Line({{20, 20}, {180, 60}, {60, 140}, {200, 200}}, 6.5f,
                                  {0.6f, 0.7f, 1, 0.8f}, 5));
    c.push_back(DrawCommand::Line({{10.3f, 250.7f}, {210.2f, 240.1f}}, 0.6f, {1, 1, 1, 1}));
    c.push_back(DrawCommand::Image(dot, {10.3f, 12.7f, 40.5f, 40.5f}));     // shrunk
    c.push_back(DrawCommand::Image(dot, {60.9f, 8.1f, 20.25f, 20.25f}));    // shrunk a lot
    c.push_back(DrawCommand::Image(small, {95.5f, 10.2f, 47.3f, 47.3f}));   // enlarged
    c.push_back(DrawCommand::Image(dot, {150.2f, 15.6f, 44, 30}, {}, 30));  // rotated
    c.push_back(DrawCommand::Image(dot, {20.4f, 70.8f, 36, 36}, {1, 0.5f, 0.25f, 1}, -135.5f));
    c.push_back(DrawCommand::Image(small, {70.1f, 75.3f, 30, 30}, {}, 90));
    c.push_back(
        DrawCommand::Image(dot, {40.6f, 60.2f, 50, 50}, {1, 1, 1, 0.45f}, 0));  // translucent
    c.push_back(DrawCommand::RoundRect({12.5f, 120.25f, 120, 36}, 18, {0.1f, 0.12f, 0.3f, 0.96f},
                                       {0.5f, 0.6f, 0.9f, 1}, 3.75f));
    c.push_back(DrawCommand::RoundRect({140, 118, 60, 40}, 6, {0.9f, 0.5f, 0.2f, 1}, {}, 0));
    c.push_back(DrawCommand::Disc({180.5f, 100.25f}, 14.3f, {0.2f, 0.9f, 0.5f, 0.7f}));
    c.push_back(DrawCommand::Disc({150.5f, 95.5f}, 12, {1, 1, 1, 1}, 3));
    c.push_back(DrawCommand::Text("Level 45", {14, 124, 116, 28}, 18, kWords, true));
    c.push_back(DrawCommand::Text("00:00", {140, 118, 60, 40}, 20, kWords));
    c.push_back(
        Wrapped(DrawCommand::Text("AVAWAY wrapped to the width of its box", {10, 165, 95, 60}, 13,
                                  kWords, false, engine::TextAlign::Left)));
    c.push_back(DrawCommand::Text("far too long to fit at this size", {110.5f, 170.5f, 100, 20}, 16,
                                  kWords, false, engine::TextAlign::Right));
    c.push_back(DrawCommand::ClipPush({100, 190, 90, 50}));
    c.push_back(DrawCommand::Image(dot, {80.7f, 180.3f, 60, 60}));  // cut by the clip
    c.push_back(DrawCommand::Text("clipped words", {90, 200, 120, 30}, 22, kWords));
    c.push_back(DrawCommand::Line({{90, 230}, {200, 195}}, 9, {1, 0.8f, 0.3f, 0.9f}, 4));
    c.push_back(DrawCommand::ClipPop());
    c.push_back(DrawCommand::Image(dot, {170.6f, 260.4f, 80, 80}));  // partly outside the frame
    return list;
}

// Largest per-channel difference. On a translucent frame a pixel's colour only matters as much
// as it is opaque, so channels are compared premultiplied there.
int MaxDifference(const Image& a, const Image& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.rgba.size() != b.rgba.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) {
            int va = a.rgba[i + k], vb = b.rgba[i + k];
            if (k < 3 && (a.rgba[i + 3] < 255 || b.rgba[i + 3] < 255)) {
                va = va * a.rgba[i + 3] / 255;
                vb = vb * b.rgba[i + 3] / 255;
            }
            worst = std::max(worst, std::abs(va - vb));
        }
    return worst;
}

class RasterCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!art::DefaultFont(false) || !art::DefaultFont(true))
            GTEST_SKIP() << "fonts missing: " << art::FontError();
    }
    ImagePtr dot_ = Sprite(64, 200);
    ImagePtr small_ = Sprite(12, 90);
};

TEST_F(RasterCacheTest, KeptLayersDrawWhatThePlainRasteriserDraws) {
    const Color clears[] = {{0, 0, 0, 1}, {0, 0, 0, 0}, {0.3f, 0.1f, 0.2f, 0.5f}};
    for (const Color& clear : clears) {
        SCOPED_TRACE(::testing::Message() << "clear alpha " << clear.a);
        DrawList list = ReferenceFrame(clear, dot_, small_);
        if (clear.a < 1) list.background = nullptr;  // else the background hides the clear
        const Image plain = Plain(list);
        engine::FrameRasterizer raster;
        const Image first = raster.Rasterize(list);  // every layer made
        EXPECT_EQ(raster.cache().hits(), 0u);
        EXPECT_LE(MaxDifference(plain, first), kTolerance);
        const Image second = raster.Rasterize(list);  // every layer kept
        EXPECT_GT(raster.cache().hits(), 15u);
        EXPECT_LE(MaxDifference(plain, second), kTolerance);
        // Kept or made afresh, a layer lays the same pixels: every backend shows the same frame.
        EXPECT_EQ(first.rgba, second.rgba);
        EXPECT_EQ(engine::RasterizeDrawList(list).rgba, second.rgba);
        // The plain rasteriser is what the cache must match, and it draws something.
        EXPECT_GT(MaxDifference(
                      plain, Plain(DrawList{list.width, list.height, list.clear, list.background})),
                  100);
    }
}

TEST_F(RasterCacheTest, AFrameShowsNothingOfTheFrameBefore) {
    // A frame much larger than its drawing, so only what was drawn over is put back.
    DrawList before = ReferenceFrame({0, 0, 0, 1}, dot_, small_);
    before.width = 480;
    before.height = 640;
    // Changes of every sort: moved, resized, recoloured, removed, retexted and a new clip.
    DrawList after = before;
    after.commands[0].points[1].x += 7;
    after.commands[2].rect.x += 13.25f;
    after.commands[3].rect.w += 2;
    after.commands[5].rotation = 31;
    after.commands[9].color.b = 0.8f;
    after.commands[13].text = "Level 46";
    after.commands[17].rect.x -= 30;
    after.commands.erase(after.commands.begin() + 11);
    after.commands.pop_back();

    // A fresh rasteriser has nothing to restore: the frame must come out the same bytes.
    engine::FrameRasterizer raster;
    raster.Rasterize(before);
    raster.Rasterize(before);
    EXPECT_EQ(engine::RasterizeDrawList(after).rgba, raster.Rasterize(after).rgba);
    EXPECT_EQ(engine::RasterizeDrawList(before).rgba, raster.Rasterize(before).rgba);
    EXPECT_LE(MaxDifference(Plain(before), raster.Rasterize(before)), kTolerance);
    after.commands.clear();
    EXPECT_EQ(engine::RasterizeDrawList(after).rgba, raster.Rasterize(after).rgba);
}

TEST_F(RasterCacheTest, ANewImageInTheSamePlaceIsDrawnAnew) {
    const Rect where{30.5f, 20.25f, 50, 50};
    DrawList list;
    list.width = list.height = 100;
    list.commands.push_back(DrawCommand::Image(Sprite(64, 255), where));
    engine::FrameRasterizer raster;
    raster.Rasterize(list);
    const int red_before = raster.Rasterize(list).At(55, 45)[0];
    EXPECT_EQ(raster.cache().hits(), 1u);

    struct Case {
        const char* what;
        bool drop_old_first;  // lets the new image take the old one's address
    };
    for (const Case& c : {Case{"both alive", false}, Case{"old one gone", true}}) {
        SCOPED_TRACE(c.what);
        if (c.drop_old_first) list.commands[0].image.reset();
        list.commands[0].image = Sprite(64, 0);
        const Image& frame = raster.Rasterize(list);
        EXPECT_LE(MaxDifference(Plain(list), frame), kTolerance);
        EXPECT_LT(frame.At(55, 45)[0], red_before - 200);
        list.commands[0].image = Sprite(64, 255);
        raster.Rasterize(list);
    }
}

TEST_F(RasterCacheTest, KeptLayersStayWithinTheirBudget) {
    constexpr size_t kBudget = 256 << 10;
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.layer_bytes = kBudget});
    DrawList list = ReferenceFrame({0, 0, 0, 1}, dot_, small_);
    for (int frame = 0; frame < 40; ++frame) {
        for (DrawCommand& cmd : list.commands)
            if (cmd.kind == Kind::Image) cmd.rect.x += 0.37f;  // a new layer every frame
        const Image& out = raster.Rasterize(list);
        EXPECT_LE(raster.cache().bytes(), kBudget);
        if (frame % 13 == 0) {
            EXPECT_LE(MaxDifference(Plain(list), out), kTolerance);
        }
    }
    EXPECT_GT(raster.cache().size(), 0u);
}

TEST(RasterCache, DirectUseMatchesTheCanvasAndFindsRepeats) {
    auto dot = Sprite(32, 180);
    Image plain(60, 60), kept(60, 60);
    art::Painter plain_canvas(plain), kept_canvas(kept);
    art::RasterCache cache;
    plain_canvas.PushClip({5, 5, 40, 50});
    kept_canvas.PushClip({5, 5, 40, 50});
    plain_canvas.BlitScaled(*dot, {3.3f, 4.4f, 45, 45}, {1, 1, 1, 1}, 12);
    const art::Layer* made =
        cache.BlitScaled(kept_canvas, dot, {3.3f, 4.4f, 45, 45}, {1, 1, 1, 1}, 12);
    ASSERT_NE(made, nullptr);
    EXPECT_LE(MaxDifference(plain, kept), kTolerance);
    // Every damage box lies inside the clip, and together they hold every run.
    for (const art::Layer::Run& run : made->runs) {
        EXPECT_GE(run.x0, 5);
        EXPECT_LE(run.x1, 45);
        const bool held = std::any_of(made->damage.begin(), made->damage.end(), [&](auto& b) {
            return b.x0 <= run.x0 && run.x1 <= b.x1 && b.y0 <= run.y && run.y < b.y1;
        });
        EXPECT_TRUE(held) << "run at row " << run.y;
    }
    EXPECT_EQ(cache.BlitScaled(kept_canvas, dot, {3.3f, 4.4f, 45, 45}, {1, 1, 1, 1}, 12), made);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(cache.misses(), 1u);
    // Nothing to draw is no layer and no entry.
    EXPECT_EQ(cache.BlitScaled(kept_canvas, dot, {100, 100, 10, 10}, {1, 1, 1, 1}), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(RasterCache, TheLayersOfAPictureLetGoAreDroppedAtTheFrameEnd) {
    Image frame(200, 120);
    art::Painter canvas(frame);
    art::RasterCache cache;
    auto icon = Sprite(64, 200), dot = Sprite(32, 90);
    auto draw = [&] {
        if (icon) {
            cache.BlitScaled(canvas, icon, {10, 10, 60, 60}, {1, 1, 1, 1});  // on the grid
            cache.BlitScaled(canvas, icon, {80.3f, 10, 60, 60}, {1, 1, 1, 1});
        }
        cache.BlitScaled(canvas, dot, {150, 20, 30, 30}, {1, 1, 1, 1});
        cache.DrawRoundRect(canvas, {10, 80, 100, 30}, 6, {0.2f, 0.4f, 0.6f, 1}, 0, {});
        cache.EndFrame();
    };
    draw();
    draw();
    ASSERT_EQ(cache.size(), 4u);
    const size_t bytes = cache.bytes();
    icon.reset();  // its last holder
    draw();
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_LT(cache.bytes(), bytes);
    // What is still shown is still kept.
    const std::uint64_t misses = cache.misses();
    draw();
    EXPECT_EQ(cache.misses(), misses);
    EXPECT_EQ(cache.size(), 2u);
}

// A panel drawn every frame and, each frame, a disc at a size never seen before.
struct Animation {
    explicit Animation(size_t bytes) : cache(bytes) {}
    void Frame(int n) {
        art::Painter canvas(frame);
        cache.DrawRoundRect(canvas, {4, 4, 100, 60}, 8, {0.2f, 0.3f, 0.4f, 1}, 0, {});
        cache.DrawDisc(canvas, {120, 120}, 20 + 0.5f * static_cast<float>(n % 150), 0,
                       {1, 1, 1, 0.5f});
        cache.EndFrame();
    }
    art::RasterCache cache;
    Image frame{240, 240, "frame"};
};

TEST(RasterCache, LayersNotYetDrawnTwiceKeepWithinAQuarterOfTheBound) {
    constexpr size_t kBound = size_t{1} << 20;
    Animation anim(kBound);
    for (int n = 0; n < 120; ++n) {
        anim.Frame(n);
        ASSERT_LE(anim.cache.fresh_bytes(), kBound / 4) << "frame " << n;
    }
    // The panel, drawn in every frame, stayed through it all.
    EXPECT_EQ(anim.cache.hits(), 119u);
}

TEST(RasterCache, AStillFrameFoundAgainThoughItsNewLayersPassTheirBound) {
    art::RasterCache cache;
    cache.LimitFresh(16 << 10);  // less than the frame's layers below
    Image frame(240, 240, "frame");
    art::Painter canvas(frame);
    auto draw = [&] {
        for (int i = 0; i < 12; ++i)
            cache.DrawDisc(canvas, {20.0f + 18 * i, 120}, 16, 0, {1, 0.8f, 0.2f, 0.7f});
        cache.EndFrame();
    };
    draw();
    ASSERT_GT(cache.fresh_bytes(), size_t{16} << 10);
    draw();
    EXPECT_EQ(cache.hits(), 12u);
    EXPECT_EQ(cache.fresh_bytes(), 0u);
    // New layers in the next frames push out older ones not yet drawn twice, never these.
    for (int n = 0; n < 5; ++n) {
        cache.DrawDisc(canvas, {120, 40}, 10 + static_cast<float>(n), 0, {1, 1, 1, 0.5f});
        cache.EndFrame();
        EXPECT_LE(cache.fresh_bytes(), size_t{16} << 10);
    }
    draw();
    EXPECT_EQ(cache.hits(), 24u);
}

}  // namespace
