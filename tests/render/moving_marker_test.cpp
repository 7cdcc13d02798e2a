// A breathing marker that follows the stroke from dot to dot, and the sprite under the finger:
// their pictures at places they have left go, while a marker that stays, dots drawn at many
// places and sprites made ahead keep theirs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/draw_list_raster.h"
#include "render/raster_cache.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Image;
using engine::ImagePtr;
using engine::Rect;
using engine::Vec2;

constexpr std::int64_t kLeft = art::RasterCache::kLeftFrames;
// Sizes of one breath, each shown for two frames: a cycle is longer than kLeftFrames.
constexpr int kSizes = 10;

ImagePtr Glow(int size, std::uint8_t red) {
    auto img = std::make_shared<Image>(size, size, "glow");
    const int c = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = img->At(x, y);
            const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
            p[0] = red, p[1] = static_cast<std::uint8_t>(4 * x),
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = d2 < c * c ? static_cast<std::uint8_t>(255 - d2 * 250 / (c * c)) : 0;
        }
    return img;
}

// The picture of phase `phase` of a breath centred on `at`, scaled about that centre.
Rect Phase(Vec2 at, int phase) {
    const float side = 30.0f * (0.9f + 0.02f * static_cast<float>(phase % kSizes));
    return {at.x - side * 0.5f, at.y - side * 0.5f, side, side};
}
Color Tint(int phase) {
    return {1, 1, 1, 0.75f + 0.02f * static_cast<float>(phase % kSizes)};
}

struct Board {
    art::RasterCache cache;
    Image frame{240, 240, "frame"};
    art::Painter canvas{frame};
    ImagePtr marker = Glow(48, 200), dot = Glow(32, 40);

    // One frame of the marker breathing at `at`, from the breath's frame `t` (a phase lasts
    // two frames), over dots at `dots`.
    void Frame(Vec2 at, int t, const std::vector<Vec2>& dots = {}) {
        for (Vec2 d : dots)
            cache.BlitScaled(canvas, dot, {d.x - 12, d.y - 12, 24, 24}, {1, 1, 1, 1});
        cache.BlitScaled(canvas, marker, Phase(at, t / 2), Tint(t / 2));
        cache.EndFrame();
    }
    // Whether the picture of `phase` at `at` is kept: drawn, then the misses compared.
    bool Kept(Vec2 at, int phase) {
        const auto misses = cache.misses();
        cache.BlitScaled(canvas, marker, Phase(at, phase), Tint(phase));
        return cache.misses() == misses;
    }
};

// Off the whole-pixel grid, as a breathing marker's scaled pictures are: a sprite on it is kept
// once for every place (see moved_sprite_test.cpp), so it leaves no place behind.
constexpr float kOff = 0.1f;
constexpr Vec2 kA{60 + kOff, 60 + kOff}, kB{170 + kOff, 80 + kOff}, kC{90 + kOff, 180 + kOff};

TEST(MovingMarker, ItsPicturesAtADotItLeftAreDroppedOnceItHasBeenAwayAWhile) {
    Board moved, only_b;
    for (int t = 0; t < 2 * kSizes; ++t) moved.Frame(kA, t);
    for (int t = 0; t < 2 * kSizes; ++t) {
        moved.Frame(kB, t);
        only_b.Frame(kB, t);
        if (t == 2 * 2) {
            // Two of B's pictures made: A was left, but not yet long enough ago.
            EXPECT_GT(moved.cache.bytes(), only_b.cache.bytes());
        }
    }
    // All that is left is B's breath: what a cache that never saw A holds.
    EXPECT_EQ(moved.cache.bytes(), only_b.cache.bytes());
    EXPECT_EQ(moved.cache.size(), only_b.cache.size());
    for (int phase = 0; phase < kSizes; ++phase) EXPECT_FALSE(moved.Kept(kA, phase)) << phase;
    for (int phase = 0; phase < kSizes; ++phase) EXPECT_TRUE(moved.Kept(kB, phase)) << phase;
}

TEST(MovingMarker, PicturesDrawnAgainAfterComingBackStay) {
    Board b;
    for (int t = 0; t < 2 * kSizes; ++t) b.Frame(kA, t);
    for (int t = 0; t < 4; ++t) b.Frame(kB, t);  // two pictures made at B: A is left
    // Back at A within kLeftFrames, drawing phase 7 there (kept, so nothing new is made).
    const auto misses = b.cache.misses();
    for (std::int64_t n = 0; n <= kLeft; ++n) b.Frame(kA, 2 * 7);
    EXPECT_EQ(b.cache.misses(), misses) << "phase 7 at A was dropped although drawn since";
    // B's stay: no picture was made at A since, so B was never left.
    EXPECT_TRUE(b.Kept(kB, 0));
    EXPECT_TRUE(b.Kept(kB, 1));
    EXPECT_TRUE(b.Kept(kA, 7));
    EXPECT_FALSE(b.Kept(kA, 3));
}

TEST(MovingMarker, AMarkerThatStaysKeepsItsBreathAmongDotsAndSpritesMadeAhead) {
    Board b;
    // More dots than kLeftFrames, one drawn a frame (the one near a moving finger), so each
    // goes unseen for longer than that.
    std::vector<Vec2> dots;
    for (int i = 0; i < 12; ++i) dots.push_back({20.0f + kOff + 18 * i, 150.0f + 9 * (i % 2)});
    // All the dots are made in the board's first frame.
    b.Frame(kA, 0, dots);
    for (int t = 1; t < 6 * kSizes; ++t) {
        b.Frame(kA, t, {dots[static_cast<size_t>(t) % dots.size()]});
        // The marker's first picture made ahead at the dots a press would reach, a new one now
        // and then while the breath's pictures are being made.
        b.cache.MakeAhead(b.canvas, b.marker, Phase(dots[static_cast<size_t>(t / 5) % 6], 0),
                          Tint(0));
    }
    // Each picture made once: the breath's, the dots' and the six made ahead.
    const std::uint64_t once = kSizes + dots.size() + 6;
    EXPECT_EQ(b.cache.misses(), once);
    for (int t = 0; t < 2 * kSizes; ++t) b.Frame(kA, t, dots);
    EXPECT_EQ(b.cache.misses(), once) << "the breath or a dot was made again";
}

TEST(MovingMarker, ASpriteThatFollowsTheFingerKeepsOnlyItsLastPlaces) {
    Board b;
    const ImagePtr finger = Glow(40, 90);
    constexpr int kFrames = 60;
    for (int t = 0; t < kFrames; ++t) {
        b.cache.BlitScaled(b.canvas, finger,
                           {20.0f + kOff + 2.5f * static_cast<float>(t), 100, 30, 30},
                           {1, 1, 1, 1});
        b.cache.EndFrame();
        ASSERT_LE(b.cache.size(), static_cast<size_t>(kLeft) + 3) << "frame " << t;
    }
    EXPECT_EQ(b.cache.misses(), static_cast<std::uint64_t>(kFrames));
    // Where it is now is kept.
    const auto misses = b.cache.misses();
    b.cache.BlitScaled(b.canvas, finger, {20.0f + kOff + 2.5f * (kFrames - 1), 100, 30, 30},
                       {1, 1, 1, 1});
    EXPECT_EQ(b.cache.misses(), misses);
}

TEST(MovingMarker, FramesShowTheSameBytesWhileItsPicturesComeAndGo) {
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.only_changed = true});
    const ImagePtr marker = Glow(48, 200), dot = Glow(32, 40), finger = Glow(40, 90);
    const std::vector<Vec2> stops{kA, kB, kC, kA, kB};
    for (size_t s = 0; s < stops.size(); ++s)
        for (int t = 0; t < 3 * static_cast<int>(kLeft); ++t) {
            DrawList list;
            list.width = 240, list.height = 240;
            list.clear = {0.1f, 0.15f, 0.2f, 1};
            for (Vec2 d : {kA, kB, kC})
                list.commands.push_back(
                    DrawCommand::Image(dot, {d.x - 12, d.y - 12, 24, 24}, {1, 1, 1, 1}));
            list.commands.push_back(
                DrawCommand::Image(marker, Phase(stops[s], t / 2), Tint(t / 2)));
            const Image& frame = raster.Rasterize(list);
            ASSERT_EQ(frame.rgba, engine::RasterizeDrawList(list).rgba)
                << "stop " << s << ", frame " << t;
        }
}

}  // namespace
