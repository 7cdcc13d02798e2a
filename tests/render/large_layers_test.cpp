// Large draws never make an image of their whole area: a layer kept is drawn and packed in bands
// of rows, and one too large to keep is laid on band by band and dropped. Both must lay the very
// bytes of the layer drawn whole, and a draw too large to keep must leave nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/raster_cache.h"
#include "render/raster_layer.h"

namespace {

using engine::Color;
using engine::Image;
using engine::ImagePtr;
using engine::Rect;
using engine::Vec2;

// Unpacked, an image of this size takes 720 * 900 * 4 = 2592000 bytes, about ten times the small
// cache used below.
constexpr int kW = 720, kH = 900;

// An opaque frame with detail everywhere, so a blend in the wrong place shows.
Image Frame() {
    Image img(kW, kH, "frame");
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = img.At(x, y);
            // Sums past 255 wrap: at x 100, y 50 the red is 750, stored as 238. One pixel aside
            // changes it by 7 and one row by 1, so even a small shift shows.
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 5);
            p[3] = 255;
        }
    return img;
}

ImagePtr Sprite() {
    auto img = std::make_shared<Image>(8, 8, "sprite");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = img->At(x, y);
            p[0] = static_cast<std::uint8_t>(30 * x), p[1] = static_cast<std::uint8_t>(30 * y);
            // Every third diagonal, from the corner texel on, has alpha 90 and the rest 255, so a
            // stretch blends both solid and translucent parts.
            p[2] = 200, p[3] = static_cast<std::uint8_t>((x + y) % 3 ? 255 : 90);
        }
    return img;
}

// Each pair must draw the same thing with the same numbers: the test compares what cached lays
// with what plain draws, so a change to one alone makes it fail.
struct Draw {
    const char* what;
    // Through the cache, and straight with the Painter (for the reference layer).
    std::function<const art::Layer*(art::RasterCache&, art::Painter&)> cached;
    std::function<void(art::Painter&)> plain;
};

std::vector<Draw> Draws(const ImagePtr& sprite) {
    const Rect all{0, 0, kW, kH};
    const std::vector<Vec2> line{{10, 20}, {700, 80}, {40, 880}, {690, 600}, {360, 30}};
    const Color dim{0.05f, 0.02f, 0.1f, 0.62f}, edge{0.9f, 0.8f, 1, 1};
    // The lambdas copy these values and the sprite's pointer, as they are called after this
    // function has returned.
    return {
        {"a translucent cover over the frame with an outline",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.DrawRoundRect(p, all, 0, dim, 3, edge);
         },
         [=](art::Painter& p) {
             // Fill before outline, the order the cached draw has to match; laid the other way
             // round, the translucent fill would tint the outline.
             p.FillRoundRect(all, 0, dim);
             p.StrokeRoundRect(all, 0, 3, edge);
         }},
        {"an opaque rounded panel",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.DrawRoundRect(p, {30.5f, 40.25f, 650, 800}, 44, {0.2f, 0.2f, 0.35f, 1}, 0,
                                    {});
         },
         [=](art::Painter& p) {
             p.FillRoundRect({30.5f, 40.25f, 650, 800}, 44, {0.2f, 0.2f, 0.35f, 1});
         }},
        {"a large disc",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.DrawDisc(p, {360.5f, 450.5f}, 340, 0, {1, 0.9f, 0.5f, 0.4f});
         },
         [=](art::Painter& p) {
             p.FillDisc({360.5f, 450.5f}, 340, {1, 0.9f, 0.5f, 0.4f});
         }},
        {"a large ring",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.DrawDisc(p, {360, 450}, 350, 60, {0.5f, 1, 0.7f, 0.8f});
         },
         [=](art::Painter& p) {
             p.StrokeRing({360, 450}, 350, 60, {0.5f, 1, 0.7f, 0.8f});
         }},
        {"a long glowing stroke",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.DrawPolyline(p, line, 40, {1, 0.75f, 0.35f, 0.9f}, 30);
         },
         [=](art::Painter& p) {
             p.DrawPolyline(line, 40, {1, 0.75f, 0.35f, 0.9f}, 30);
         }},
        {"a sprite stretched over the frame",
         [=](art::RasterCache& c, art::Painter& p) {
             // Runs from -3.5 to 726.5 across, past both sides of the 720 wide canvas, so the
             // layer is cut at left and right while the sprite keeps the scale of the whole rect.
             return c.BlitScaled(p, sprite, {-3.5f, 2.25f, 730, 890}, {1, 1, 1, 1});
         },
         [=](art::Painter& p) {
             p.BlitScaled(*sprite, {-3.5f, 2.25f, 730, 890}, {1, 1, 1, 1});
         }},
        {"a sprite turned and tinted",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.BlitScaled(p, sprite, {60, 100, 600, 700}, {1, 0.6f, 0.3f, 0.8f}, 12);
         },
         [=](art::Painter& p) {
             p.BlitScaled(*sprite, {60, 100, 600, 700}, {1, 0.6f, 0.3f, 0.8f}, 12);
         }},
        {"large words",
         [=](art::RasterCache& c, art::Painter& p) {
             return c.DrawText(p, "LEVEL COMPLETE well done", {10, 100, 700, 700}, 160,
                               {1, 1, 1, 0.9f}, engine::TextAlign::Center, true, true);
         },
         [=](art::Painter& p) {
             p.DrawText("LEVEL COMPLETE well done", {10, 100, 700, 700}, 160, {1, 1, 1, 0.9f},
                        engine::TextAlign::Center, true, true);
         }},
    };
}

// The layer drawn whole onto one transparent image, packed and laid on: what a kept layer is.
Image Reference(const Draw& draw, const art::Layer::Box* window) {
    Image frame = Frame();
    // Drawn apart and then laid on, since painting straight onto the frame would blend fill and
    // outline with it one by one and could round to other bytes. It has the canvas's size and is
    // packed at 0, 0, so layer and frame share coordinates.
    Image drawn(kW, kH, "drawn");
    art::Painter local(drawn);
    draw.plain(local);
    art::Painter canvas(frame);
    art::CompositeLayer(canvas, art::PackLayer(drawn, 0, 0), nullptr, window);
    return frame;
}

// Every pixel that differs from the frame before lies in one of the layer's damage boxes.
void ExpectDamageHoldsChanges(const Image& before, const Image& after, const art::Layer& layer) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Checked one way only: a damage box may hold pixels that did not change, but no
            // changed pixel may lie outside them all.
            if (std::equal(before.At(x, y), before.At(x, y) + 4, after.At(x, y))) continue;
            bool held = false;
            for (const auto& b : layer.damage)
                held = held || (b.x0 <= x && x < b.x1 && b.y0 <= y && y < b.y1);
            ASSERT_TRUE(held) << "pixel " << x << "," << y << " changed outside the damage";
        }
}

TEST(LargeLayers, KeptOrTooLargeToKeepTheyLayTheBytesOfTheLayerDrawnWhole) {
    // One of the draws is words, so without fonts the whole test is skipped, shapes too.
    if (!art::DefaultFont(true)) GTEST_SKIP() << "fonts missing: " << art::FontError();
    const ImagePtr sprite = Sprite();
    const Image untouched = Frame();
    const art::Layer::Box window{100, 150, 400, 520};
    for (const Draw& draw : Draws(sprite)) {
        SCOPED_TRACE(draw.what);
        const Image whole = Reference(draw, nullptr);
        // A draw that left the frame as it was would let the comparisons below pass without
        // testing anything.
        ASSERT_NE(whole.rgba, untouched.rgba);
        {
            SCOPED_TRACE("kept");
            art::RasterCache cache;  // room for each of them
            for (int pass = 0; pass < 2; ++pass) {
                // A fresh frame each pass, since laying a translucent layer on the first result
                // would blend it twice. The first pass makes the layer and the second finds it,
                // hence one entry and one hit.
                Image frame = Frame();
                art::Painter canvas(frame);
                ASSERT_NE(draw.cached(cache, canvas), nullptr);
                ASSERT_EQ(frame.rgba, whole.rgba) << "pass " << pass;
            }
            EXPECT_EQ(cache.size(), 1u);
            EXPECT_EQ(cache.hits(), 1u);
        }
        for (const bool windowed : {false, true}) {
            SCOPED_TRACE(windowed ? "too large to keep, in a window" : "too large to keep");
            // 262144 bytes in all, of which a single layer may take only a share. A draw added to
            // the list must pack to more than that share, or it is kept and the counts of 0 below
            // fail.
            art::RasterCache cache(size_t{256} << 10);
            Image frame = Frame();
            art::Painter canvas(frame);
            cache.SetWindow(windowed ? &window : nullptr);
            const art::Layer* laid = draw.cached(cache, canvas);
            cache.SetWindow(nullptr);
            // A layer has to come back even though it is not kept, as its damage is read below.
            ASSERT_NE(laid, nullptr);
            ASSERT_EQ(frame.rgba, Reference(draw, windowed ? &window : nullptr).rgba);
            ExpectDamageHoldsChanges(untouched, frame, *laid);
            EXPECT_EQ(cache.size(), 0u);
            EXPECT_EQ(cache.bytes(), 0u);
        }
    }
}

TEST(LargeLayers, AStrokeGrownByAnEdgeInBandsIsTheBytesOfItDrawnWhole) {
    const std::vector<Vec2> dots{{10, 20}, {700, 80}, {40, 880}, {690, 600}, {360, 30}, {20, 500}};
    const Color ink{1, 0.75f, 0.35f, 0.9f};
    // One cache for all lengths: a stroke can grow only from the one before it, which a new cache
    // would not hold.
    art::RasterCache cache;
    // These two dots are not drawn by themselves, so the stroke of three finds no kept one to grow
    // from; growing begins at four.
    std::vector<Vec2> stroke(dots.begin(), dots.begin() + 2);
    for (size_t n = 3; n <= dots.size(); ++n) {
        SCOPED_TRACE(std::to_string(n) + " dots");
        stroke.push_back(dots[n - 1]);  // grown from the kept stroke without its last edge
        // The cached half stays null because Reference calls only plain.
        const Draw draw{"stroke", nullptr,
                        [&](art::Painter& p) { p.DrawPolyline(stroke, 24, ink, 16); }};
        Image frame = Frame();
        art::Painter canvas(frame);
        const art::Layer* laid = cache.DrawPolyline(canvas, stroke, 24, ink, 16);
        ASSERT_NE(laid, nullptr);
        ASSERT_EQ(frame.rgba, Reference(draw, nullptr).rgba);
        EXPECT_TRUE(laid->alpha_only) << "a stroke of one colour grows as its alpha alone";
    }
}

// A round rect is known too large to keep before it is packed; that knowledge must never turn
// away one that fits. Each case is given a cache whose largest share it just fits.
TEST(LargeLayers, ARoundRectThatJustFitsIsStillKept) {
    struct Case {
        const char* what;
        Rect rect;
        float corner;
        Color fill, outline;
        float outline_width;
        Rect clip;
    };
    const Rect all{0, 0, kW, kH};
    const Color ink{0.2f, 0.3f, 0.6f, 0.7f}, none{0, 0, 0, 0};
    // The cases strain the size estimate in different ways. A corner of 400 is far past half the
    // 300 side, which is 150; the last rect spans -50 to 770 across, but only 100.5 to 500.5 lies
    // in the clip, so an estimate from the rect alone would come out too high.
    const std::vector<Case> cases{
        {"square corners over the frame", all, 0, ink, none, 0, all},
        {"fractional edges", {3.7f, 5.2f, 700.6f, 880.3f}, 0, ink, none, 0, all},
        {"round corners", {30.5f, 40.25f, 650, 800}, 44, ink, none, 0, all},
        {"corners past half the side", {100, 100, 300, 700}, 400, ink, none, 0, all},
        {"an outline over the fill", {20, 30, 680, 840}, 16, ink, {1, 1, 1, 1}, 4, all},
        {"a faint fill", all, 0, {1, 1, 1, 1.5f / 255}, none, 0, all},
        {"clipped by the canvas", {-50, -60, 820, 1000}, 30, ink, none, 0, {100.5f, 200, 400, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image drawn(kW, kH, "drawn");
        art::Painter local(drawn);
        local.PushClip(c.clip);
        local.FillRoundRect(c.rect, c.corner, c.fill);
        if (c.outline_width > 0)
            local.StrokeRoundRect(c.rect, c.corner, c.outline_width, c.outline);
        // Packed first because its size sets the cache's. A layer of 100000 bytes gives (100000 +
        // 1024) * 4 = 404096, and a quarter of that, 101024, just holds the layer with its key.
        const art::Layer whole = art::PackLayer(drawn, 0, 0);
        ASSERT_FALSE(whole.runs.empty());
        // Room for the layer and its entry's key and bookkeeping, with little to spare.
        art::RasterCache cache((whole.Bytes() + 1024) * 4);
        Image frame = Frame();
        art::Painter canvas(frame);
        // The same clip the measured layer was drawn under; without it the cached layer would be
        // larger than the cache was sized for.
        canvas.PushClip(c.clip);
        ASSERT_NE(cache.DrawRoundRect(canvas, c.rect, c.corner, c.fill, c.outline_width, c.outline),
                  nullptr);
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.misses(), 1u);
    }
}

}  // namespace
