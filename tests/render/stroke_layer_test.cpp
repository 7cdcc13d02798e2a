// While the player drags, only the stroke's free end moves: the rasteriser keeps the drawn part
// as a layer and draws the pixels near the last segment anew. The frames must be the very bytes
// of drawing each frame from nothing, and layers used once must not pile up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render/draw_list_raster.h"
#include "render/raster_cache.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vec2;

const Color kStroke{1.0f, 0.75f, 0.35f, 0.9f};

struct Stroke {
    const char* what;
    float width;
    float glow;
    bool clipped;  // a clip that cuts through the stroke
};

// A board-like frame: an opaque panel, the figure, then the stroke with its free end.
DrawList Frame(const Stroke& s, const std::vector<Vec2>& stroke) {
    DrawList list;
    list.width = 240;
    list.height = 320;
    list.clear = {0.1f, 0.1f, 0.2f, 1};
    list.commands.push_back(DrawCommand::RoundRect({10, 10, 220, 300}, 16, {0.2f, 0.2f, 0.3f, 1}));
    list.commands.push_back(
        DrawCommand::Line({{40, 40}, {200, 60}, {120, 280}, {40, 40}}, 3, {0.7f, 0.7f, 0.7f, 1}));
    if (s.clipped) list.commands.push_back(DrawCommand::ClipPush({30, 20, 150, 250}));
    list.commands.push_back(DrawCommand::Line(stroke, s.width, kStroke, s.glow));
    if (s.clipped) list.commands.push_back(DrawCommand::ClipPop());
    return list;
}

TEST(StrokeLayer, ADragDrawsTheSameBytesAsEachFrameFromNothing) {
    const Stroke strokes[] = {
        {"glowing", 8, 10, false},
        {"plain", 5, 0, false},
        {"thinner than a pixel", 0.6f, 0, false},
        {"glowing under a clip", 8, 10, true},
    };
    const std::vector<Vec2> dots{{40, 40}, {200, 60}, {120, 280}, {40, 40}, {190, 250}};
    for (const bool only_changed : {false, true})
        for (const Stroke& s : strokes) {
            SCOPED_TRACE(std::string(s.what) + (only_changed ? ", changed parts only" : ""));
            engine::FrameRasterizer raster(
                engine::FrameRasterizer::Options{.only_changed = only_changed});
            std::vector<Vec2> stroke{dots[0], dots[0]};
            int frame = 0;
            for (size_t edge = 0; edge + 1 < dots.size(); ++edge) {
                // The free end sweeps from the last dot past the next one (over the drawn part and
                // off the frame on the way), rests a frame, then lands on the next dot.
                for (int step = 1; step <= 12; ++step, ++frame) {
                    const float t = step / 8.0f;
                    const Vec2 a = dots[edge], b = dots[edge + 1];
                    if (step <= 10)
                        stroke.back() = a + (b - a) * t + Vec2{0, 30.0f * std::sin(t * 3)};
                    if (step == 12) stroke.back() = b;  // step 11 rests where step 10 was
                    const DrawList list = Frame(s, stroke);
                    ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba)
                        << "frame " << frame;
                }
                stroke.push_back(dots[edge + 1]);  // the edge is drawn; a new free end on its dot
            }
            // The drawn part was found again, frame after frame, although the stroke never was.
            EXPECT_GT(raster.cache().hits(),
                      static_cast<std::uint64_t>(frame * (only_changed ? 1 : 3) / 2));
        }
}

TEST(StrokeLayer, LayersUsedOnceAreNotKept) {
    auto sprite = std::make_shared<engine::Image>(16, 16, "dot");
    for (size_t i = 3; i < sprite->rgba.size(); i += 4) sprite->rgba[i] = 255;
    DrawList list;
    list.width = list.height = 200;
    list.commands.push_back(DrawCommand::RoundRect({10, 10, 100, 40}, 8, {0.3f, 0.3f, 0.4f, 1}));
    list.commands.push_back(DrawCommand::Image(sprite, {20, 20, 30, 30}));
    engine::FrameRasterizer raster;
    raster.Rasterize(list);
    raster.Rasterize(list);
    const size_t still = raster.cache().size();
    ASSERT_EQ(still, 2u);
    constexpr int kProbation = static_cast<int>(art::RasterCache::kProbationFrames);
    for (int frame = 0; frame < 3 * kProbation; ++frame) {
        list.commands[1].rect.x = 20 + frame * 0.25f;  // the sprite follows a finger
        raster.Rasterize(list);
        // The panel, the first place and the places of the last frames: nothing piles up.
        EXPECT_LE(raster.cache().size(), static_cast<size_t>(kProbation) + 3) << "frame " << frame;
    }
    // A layer drawn again soon is kept: the sprite that stops is found again.
    const std::uint64_t hits = raster.cache().hits();
    raster.Rasterize(list);
    raster.Rasterize(list);
    EXPECT_EQ(raster.cache().hits(), hits + 4);
}

}  // namespace

TEST(StrokeLayer, AGrowingStrokeKeepsOnlyItsLatestDrawnPartOffProbation) {
    std::vector<Vec2> dots;
    for (int i = 0; i < 12; ++i) dots.push_back({20.0f + 18 * i, i % 2 ? 60.0f : 260.0f});
    const Stroke glowing{"glowing", 8, 10, false};
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.only_changed = true});
    std::vector<Vec2> stroke{dots[0], dots[0]};
    for (size_t edge = 0; edge + 1 < dots.size(); ++edge) {
        for (int step = 1; step <= 3; ++step) {
            stroke.back() = dots[edge] + (dots[edge + 1] - dots[edge]) * (step / 3.0f);
            const DrawList list = Frame(glowing, stroke);
            ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba);
        }
        stroke.push_back(dots[edge + 1]);
    }
    // The player stops: once the probation is over, the panel, the figure and at most the
    // stroke's drawn part are kept. The shorter drawn parts went back on probation instead of
    // piling up.
    const DrawList still = Frame(glowing, stroke);
    for (int frame = 0; frame <= static_cast<int>(art::RasterCache::kProbationFrames); ++frame)
        raster.Rasterize(still);
    EXPECT_LE(raster.cache().size(), 3u);
    EXPECT_EQ(raster.Rasterize(still).rgba, engine::RasterizeDrawList(still).rgba);
}
