// A layer whose visible pixels share one colour is kept as that colour and an alpha byte a pixel;
// it must lay the very bytes of its RGBA form, and only rows of that colour may grow it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "render/raster.h"
#include "render/raster_layer.h"

namespace {

using engine::Image;

// Alpha clear, opaque or anything between; the colour bytes of clear pixels anything too, as
// they never show.
Image OneColour(std::mt19937& rng, int w, int h, const std::uint8_t ink[3]) {
    Image img(w, h, "one colour");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            const int pick = static_cast<int>(rng() % 6);
            p[3] = pick < 2 ? 0 : pick < 4 ? 255 : static_cast<std::uint8_t>(1 + rng() % 254);
            for (int c = 0; c < 3; ++c)
                p[c] = p[3] ? ink[c] : static_cast<std::uint8_t>(rng() % 256);
        }
    return img;
}

Image Frame(std::mt19937& rng, int w, int h, bool opaque) {
    Image img(w, h, "frame");
    for (std::uint8_t& b : img.rgba) b = static_cast<std::uint8_t>(rng() % 256);
    for (size_t i = 3; opaque && i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

void ExpectSameRuns(const art::Layer& a, const art::Layer& b) {
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t i = 0; i < a.runs.size(); ++i)
        ASSERT_TRUE(a.runs[i].y == b.runs[i].y && a.runs[i].x0 == b.runs[i].x0 &&
                    a.runs[i].x1 == b.runs[i].x1)
            << "run " << i;
}

TEST(AlphaLayer, AOneColourLayerLaysTheBytesOfItsRgbaForm) {
    std::mt19937 rng(13);
    const std::vector<art::Layer::Box> holes{{3, 1, 9, 3}, {20, 4, 40, 5}};
    const art::Layer::Box window{2, 0, 50, 9};
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint8_t ink[3] = {static_cast<std::uint8_t>(rng() % 256),
                                     static_cast<std::uint8_t>(rng() % 256),
                                     static_cast<std::uint8_t>(rng() % 256)};
        const int w = 1 + static_cast<int>(rng() % 150), h = 1 + static_cast<int>(rng() % 10);
        const Image drawn = OneColour(rng, w, h, ink);
        const int ox = static_cast<int>(rng() % 5) - 2, oy = static_cast<int>(rng() % 3) - 1;
        const art::Layer rgba = art::PackLayer(drawn, ox, oy);
        art::Layer alpha = rgba;
        art::ShrinkToAlpha(alpha);
        if (rgba.runs.empty()) continue;  // nothing shows: nothing to lay
        ASSERT_TRUE(alpha.alpha_only);
        EXPECT_EQ(alpha.pixels.size() * 4, rgba.pixels.size());
        ExpectSameRuns(alpha, rgba);
        for (const engine::PixelOrder order : {engine::PixelOrder::Rgba, engine::PixelOrder::Bgra})
            for (const bool cut : {false, true}) {
                const Image before = Frame(rng, 160, 12, round % 3 != 0);
                Image from_alpha = before, from_rgba = before;
                art::Painter pa(from_alpha), pr(from_rgba);
                art::CompositeLayer(pa, alpha, cut ? &holes : nullptr, cut ? &window : nullptr,
                                    order);
                art::CompositeLayer(pr, rgba, cut ? &holes : nullptr, cut ? &window : nullptr,
                                    order);
                ASSERT_EQ(from_alpha.rgba, from_rgba.rgba) << (cut ? "cut, " : "") << int(order);
            }
    }
}

TEST(AlphaLayer, ALayerOfTwoColoursStaysRgba) {
    std::mt19937 rng(7);
    const std::uint8_t ink[3] = {200, 40, 90};
    Image drawn = OneColour(rng, 40, 6, ink);
    drawn.At(33, 4)[0] = 201, drawn.At(33, 4)[3] = 255;  // one pixel a step redder
    const art::Layer rgba = art::PackLayer(drawn, 0, 0);
    art::Layer kept = rgba;
    art::ShrinkToAlpha(kept);
    EXPECT_FALSE(kept.alpha_only);
    EXPECT_EQ(kept.pixels, rgba.pixels);
}

// A kept layer grows by the rows of a new edge (a stroke gaining one): rows of its ink go on and
// make what packing all of it at once and shrinking it makes; a row of another colour is refused.
TEST(AlphaLayer, OnlyRowsOfItsInkGrowIt) {
    std::mt19937 rng(3);
    const std::uint8_t ink[3] = {10, 220, 130}, other[3] = {10, 220, 131};
    struct Case {
        const char* what;
        const std::uint8_t* below;  // the colour of the rows added
    };
    for (const Case& c : {Case{"the same colour", ink}, Case{"another colour", other}}) {
        SCOPED_TRACE(c.what);
        const Image top = OneColour(rng, 50, 5, ink), bottom = OneColour(rng, 50, 4, c.below);
        Image whole(50, 9, "whole");
        for (int y = 0; y < 9; ++y) {
            const std::uint8_t* row = y < 5 ? top.At(0, y) : bottom.At(0, y - 5);
            std::copy(row, row + 200, whole.At(0, y));
        }
        art::Layer grown = art::PackLayer(top, 0, 0);
        art::ShrinkToAlpha(grown);
        ASSERT_TRUE(grown.alpha_only);
        const bool taken = art::AppendRuns(grown, bottom, 0, 5);
        ASSERT_EQ(taken, c.below == ink);
        if (!taken) continue;
        art::FinishLayer(grown);
        art::Layer expected = art::PackLayer(whole, 0, 0);
        art::ShrinkToAlpha(expected);
        ASSERT_TRUE(expected.alpha_only);
        ExpectSameRuns(grown, expected);
        for (size_t i = 0; i < expected.runs.size(); ++i)
            ASSERT_EQ(grown.runs[i].offset, expected.runs[i].offset) << "run " << i;
        EXPECT_EQ(grown.pixels, expected.pixels);
        ASSERT_EQ(grown.damage.size(), expected.damage.size());
    }
}

}  // namespace
