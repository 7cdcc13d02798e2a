// Shrinking a sprite and laying a layer take vector paths on some machines; they must give the
// very bytes of the plain per-pixel arithmetic, whatever the pixels are.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "render/raster.h"
#include "render/raster_layer.h"
#include "render/raster_reference.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Rect;

// Alpha mostly clear, opaque or in between, as sprites are (a disc: clear corners, an opaque
// body, a soft rim); colour bytes anything.
std::uint8_t SpriteAlpha(std::mt19937& rng) {
    const int pick = static_cast<int>(rng() % 8);
    if (pick < 3) return 0;
    if (pick < 6) return 255;
    return static_cast<std::uint8_t>(rng() % 256);
}

Image RandomImage(std::mt19937& rng, int w, int h, int kind) {
    Image img(w, h, "random");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(rng() % 256);
            // kind 0: clear (a fresh layer), 1: opaque (a frame), 2: anything.
            p[3] = kind == 0 ? 0 : kind == 1 ? 255 : SpriteAlpha(rng);
            if (kind == 0) p[0] = p[1] = p[2] = 0;
        }
    return img;
}

float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

// The first differing byte, as text, or empty.
std::string FirstDifference(const Image& a, const Image& b) {
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (a.rgba[i] != b.rgba[i])
            return "pixel " + std::to_string(i / 4 % a.width) + "," +
                   std::to_string(i / 4 / a.width) + " channel " + std::to_string(i % 4) + ": " +
                   std::to_string(a.rgba[i]) + " vs " + std::to_string(b.rgba[i]);
    return "";
}

TEST(ShrunkBlit, LaysThePerPixelBytes) {
    struct Case {
        const char* what;
        int src_w, src_h;
        Rect dst;
        Color tint;
        int canvas_kind;
    };
    const Case cases[] = {
        {"a dot sprite into a fresh layer",
         128,
         128,
         {10.37f, 5.81f, 31.4f, 31.4f},
         {1, 1, 1, 1},
         0},
        {"a marker faded by its breath", 128, 128, {3.5f, 2.25f, 40.9f, 40.9f}, {1, 1, 1, 0.8f}, 0},
        {"a tinted dot on a frame", 128, 128, {0.6f, 0.6f, 29.0f, 33.0f}, {0.3f, 0.9f, 0.5f, 1}, 1},
        {"onto translucent pixels", 64, 96, {1.1f, 2.9f, 20.5f, 50.2f}, {1, 0.5f, 1, 0.6f}, 2},
        {"shrunk a hair", 40, 40, {2.3f, 1.7f, 39.5f, 39.9f}, {1, 1, 1, 1}, 2},
        {"to a single pixel", 128, 128, {4.2f, 4.9f, 0.8f, 0.6f}, {1, 1, 1, 1}, 1},
        {"past the canvas edges", 128, 64, {-7.3f, -3.1f, 60.0f, 30.0f}, {1, 1, 1, 1}, 2},
    };
    std::mt19937 rng(13);
    for (const Case& c : cases) {
        const Image src = RandomImage(rng, c.src_w, c.src_h, 2);
        const Image before = RandomImage(rng, 48, 56, c.canvas_kind);
        Image fast = before, plain = before;
        art::BlitScaled(fast, src, c.dst, c.tint);
        art::Painter painter(plain);
        art::reference::BlitShrunk(painter, src, c.dst, c.tint);
        EXPECT_EQ(FirstDifference(fast, plain), "") << c.what;
        EXPECT_NE(FirstDifference(fast, before), "") << c.what << ": nothing was drawn";
    }
}

TEST(ShrunkBlit, RandomSpritesPlacesAndClipsLayThePerPixelBytes) {
    std::mt19937 rng(2026);
    for (int round = 0; round < 300; ++round) {
        const int sw = 8 + static_cast<int>(rng() % 121), sh = 8 + static_cast<int>(rng() % 121);
        const Image src = RandomImage(rng, sw, sh, 2);
        const float w = Uniform(rng, 0.5f, static_cast<float>(sw));
        const float h = Uniform(rng, 0.5f, static_cast<float>(sh));
        const Rect dst{Uniform(rng, -10, 40), Uniform(rng, -10, 40), w, h};
        const Color tint = round % 3 == 0 ? Color{1, 1, 1, 1}
                                          : Color{Uniform(rng, 0, 1), Uniform(rng, 0, 1),
                                                  Uniform(rng, 0, 1), Uniform(rng, 0.05f, 1)};
        const Image before = RandomImage(rng, 64, 64, round % 3);
        // A part of a frame drawn apart, under a clip, as layers are made.
        const int ox = static_cast<int>(rng() % 9), oy = static_cast<int>(rng() % 9);
        const Rect clip{Uniform(rng, 0, 20), Uniform(rng, 0, 20), Uniform(rng, 10, 60),
                        Uniform(rng, 10, 60)};
        Image fast = before, plain = before;
        art::Painter fp(fast, ox, oy), pp(plain, ox, oy);
        fp.PushClip(clip), pp.PushClip(clip);
        fp.BlitScaled(src, dst, tint);
        art::reference::BlitShrunk(pp, src, dst, tint);
        ASSERT_EQ(FirstDifference(fast, plain), "") << "round " << round;
    }
}

Image Swapped(Image img) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) std::swap(img.rgba[i], img.rgba[i + 2]);
    return img;
}

TEST(LayerComposite, LaysThePerPixelBytes) {
    // Runs of every length over frames that are opaque, clear or mixed, so groups of four
    // pixels come in every mixture of clear, opaque and translucent layer pixels.
    std::mt19937 rng(45);
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + static_cast<int>(rng() % 70), h = 1 + static_cast<int>(rng() % 12);
        const int kind = round % 4 == 3 ? 1 : round % 3;
        Image drawn = RandomImage(rng, w, h, 2);
        if (round % 5 == 0)  // mostly opaque, as a lit dot's layer is
            for (size_t i = 3; i < drawn.rgba.size(); i += 4)
                if (rng() % 4 != 0) drawn.rgba[i] = 255;
        const int ox = static_cast<int>(rng() % 6) - 2, oy = static_cast<int>(rng() % 6) - 2;
        const art::Layer layer = art::PackLayer(drawn, ox, oy);
        const Image before = RandomImage(rng, 72, 16, kind);
        Image fast = before, plain = before;
        art::Painter painter(fast);
        art::CompositeLayer(painter, layer);
        for (const art::Layer::Run& run : layer.runs) {
            const int x0 = std::max(run.x0, 0), x1 = std::min(run.x1, plain.width);
            if (run.y < 0 || run.y >= plain.height || x1 <= x0) continue;
            art::reference::CompositeSpan(
                plain.At(x0, run.y),
                layer.pixels.data() + run.offset + static_cast<size_t>(x0 - run.x0) * 4, x1 - x0);
        }
        ASSERT_EQ(FirstDifference(fast, plain), "") << "round " << round;
        // Onto a frame held in BGRA: the bytes of the RGBA frame with red and blue traded.
        Image bgra = Swapped(before);
        art::Painter bgra_painter(bgra);
        art::CompositeLayer(bgra_painter, layer, nullptr, nullptr, engine::PixelOrder::Bgra);
        ASSERT_EQ(FirstDifference(bgra, Swapped(plain)), "") << "BGRA, round " << round;
    }
}

}  // namespace
