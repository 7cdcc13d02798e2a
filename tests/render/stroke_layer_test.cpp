// While the player drags, only the stroke's free end moves: the rasteriser keeps the drawn part
// as a layer and draws the pixels near the last segment anew. The frames must be the very bytes
// of drawing each frame from nothing, and layers used once must not pile up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// The stroke the press cases grow: three dots drawn, then an edge to `end`.
const std::vector<Vec2> kDrawn{{40, 40}, {200, 60}, {120, 280}};
std::vector<Vec2> DrawnThen(Vec2 end) {
    std::vector<Vec2> s = kDrawn;
    s.push_back(end);
    return s;
}

// A stroke grown by one edge: the last point is the new edge's end, the dot just reached.
struct Grown {
    const char* what;
    std::vector<Vec2> stroke;
    float width, glow;
    bool clipped;
};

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

void ExpectSameLayer(const art::Layer& a, const art::Layer& b) {
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t i = 0; i < a.runs.size(); ++i) {
        const art::Layer::Run &p = a.runs[i], &q = b.runs[i];
        ASSERT_TRUE(p.y == q.y && p.x0 == q.x0 && p.x1 == q.x1 && p.offset == q.offset)
            << "run " << i << ": row " << p.y << " " << p.x0 << ".." << p.x1 << " against row "
            << q.y << " " << q.x0 << ".." << q.x1;
    }
    EXPECT_EQ(a.pixels, b.pixels);
    ASSERT_EQ(a.damage.size(), b.damage.size());
    for (size_t i = 0; i < a.damage.size(); ++i) {
        const art::Layer::Box &p = a.damage[i], &q = b.damage[i];
        EXPECT_TRUE(p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1) << "box " << i;
    }
}

// A stroke that grows by an edge is made from the kept layer of the stroke before it; it must be
// the very layer of drawing the grown stroke from nothing: runs, pixels and damage.
TEST(StrokeLayer, AGrownStrokeIsTheLayerOfTheStrokeDrawnWhole) {
    const Grown growths[] = {
        {"a long edge up and left, glowing", DrawnThen({30, 50}), 8, 10, false},
        {"a short edge down", DrawnThen({130, 300}), 8, 10, false},
        {"a level edge", DrawnThen({220, 280}), 5, 0, false},
        {"an edge back over the drawn part", DrawnThen({190, 70}), 8, 10, false},
        {"an edge off the frame", DrawnThen({300, -40}), 8, 10, false},
        {"thinner than a pixel", DrawnThen({60, 200}), 0.6f, 0, false},
        {"under a clip that cuts both", DrawnThen({30, 300}), 8, 10, true},
        {"a second edge on the same dot", DrawnThen({120, 280}), 8, 10, false},
    };
    for (const Grown& g : growths) {
        SCOPED_TRACE(g.what);
        engine::Image grown_img(240, 320, "grown"), whole_img(240, 320, "whole");
        art::Painter grown_canvas(grown_img), whole_canvas(whole_img);
        if (g.clipped) {
            grown_canvas.PushClip({30, 20, 150, 250});
            whole_canvas.PushClip({30, 20, 150, 250});
        }
        art::RasterCache grown_cache, whole_cache;
        const std::vector<Vec2> before(g.stroke.begin(), g.stroke.end() - 1);
        ASSERT_NE(grown_cache.DrawPolyline(grown_canvas, before, g.width, kStroke, g.glow),
                  nullptr);
        const art::Layer* grown =
            grown_cache.DrawPolyline(grown_canvas, g.stroke, g.width, kStroke, g.glow);
        const art::Layer* whole =
            whole_cache.DrawPolyline(whole_canvas, g.stroke, g.width, kStroke, g.glow);
        ASSERT_NE(grown, nullptr);
        ASSERT_NE(whole, nullptr);
        ExpectSameLayer(*grown, *whole);
    }
}

// Two opaque grey frames, one drawn the way under test and one with the stroke drawn whole,
// clipped alike when asked.
struct SideBySide {
    SideBySide(const char* name, bool clipped)
        : img(240, 320, name), whole_img(240, 320, "whole"), canvas(img), whole_canvas(whole_img) {
        for (engine::Image* i : {&img, &whole_img})
            for (size_t b = 0; b < i->rgba.size(); ++b) i->rgba[b] = b % 4 == 3 ? 255 : 40;
        if (clipped) {
            canvas.PushClip({30, 20, 150, 250});
            whole_canvas.PushClip({30, 20, 150, 250});
        }
    }
    engine::Image img, whole_img;
    art::Painter canvas, whole_canvas;
};

// The frame that adds an edge (a press on the next dot) lays the kept shorter stroke and draws
// the pixels near the new edge anew; the grown layer is made at the start of the next frame.
// The press frame must show the bytes of the stroke drawn whole, and the layer made later must
// be the layer of the stroke drawn whole.
TEST(StrokeLayer, AnEdgeAddedInAFrameIsLaidAtOnceAndGrownInTheNext) {
    const Grown presses[] = {
        {"a joint at an open angle, glowing", DrawnThen({30, 250}), 8, 10, false},
        {"a sharp turn back beside the last edge", DrawnThen({190, 90}), 8, 10, false},
        {"an edge across the drawn part", DrawnThen({210, 30}), 8, 10, false},
        {"a level edge, plain", DrawnThen({220, 280}), 5, 0, false},
        {"thinner than a pixel", DrawnThen({60, 200}), 0.6f, 0, false},
        {"under a clip that cuts both edges", DrawnThen({30, 300}), 8, 10, true},
        {"an edge off the frame", DrawnThen({300, -40}), 8, 10, false},
    };
    // The free end rests on the dot just reached, or the finger is already a little past it.
    const Vec2 ends[] = {{0, 0}, {7.5f, -4.25f}};
    for (const Grown& p : presses)
        for (const Vec2 end : ends) {
            SCOPED_TRACE(std::string(p.what) + (end.x == 0 ? ", resting" : ", finger past"));
            SideBySide frames("split", p.clipped);
            engine::Image &img = frames.img, &whole_img = frames.whole_img;
            art::Painter &canvas = frames.canvas, &whole_canvas = frames.whole_canvas;
            art::RasterCache cache, whole_cache;
            // The frame before: the shorter stroke, its free end resting on its last dot.
            std::vector<Vec2> before(p.stroke.begin(), p.stroke.end() - 1);
            before.push_back(before.back());
            ASSERT_NE(cache.DrawPolyline(canvas, before, p.width, kStroke, p.glow), nullptr);
            cache.EndFrame();
            img = whole_img;
            std::vector<Vec2> pressed = p.stroke;
            pressed.push_back(p.stroke.back() + end);
            const std::uint64_t misses = cache.misses();
            ASSERT_NE(cache.DrawPolyline(canvas, pressed, p.width, kStroke, p.glow), nullptr);
            EXPECT_EQ(cache.misses(), misses) << "the press frame made a layer";
            whole_cache.DrawPolyline(whole_canvas, pressed, p.width, kStroke, p.glow);
            EXPECT_EQ(img.rgba, whole_img.rgba) << "the press frame's pixels";
            cache.EndFrame();
            cache.GrowPending();
            EXPECT_EQ(cache.misses(), misses + 1) << "the grown stroke was not made";
            // Found now, and the very layer of the stroke drawn from nothing.
            art::RasterCache fresh;
            const art::Layer* grown =
                cache.DrawPolyline(canvas, p.stroke, p.width, kStroke, p.glow);
            const art::Layer* made =
                fresh.DrawPolyline(whole_canvas, p.stroke, p.width, kStroke, p.glow);
            EXPECT_EQ(cache.misses(), misses + 1) << "the grown stroke was not found";
            ASSERT_NE(grown, nullptr);
            ASSERT_NE(made, nullptr);
            ExpectSameLayer(*grown, *made);
        }
}

// While the board stands, the pixels near each edge a press could add are made ahead; the press
// then lays the kept stroke and those, and draws nothing itself.
TEST(StrokeLayer, AnEdgeMadeAheadIsLaidByThePressThatAddsIt) {
    const std::vector<Vec2>& drawn = kDrawn;
    struct Next {
        const char* what;
        Vec2 dot;
        float width, glow;
        bool clipped;
    };
    const Next nexts[] = {
        {"a joint at an open angle, glowing", {30, 250}, 8, 10, false},
        {"a sharp turn back beside the last edge", {190, 90}, 8, 10, false},
        {"an edge across the drawn part", {210, 30}, 8, 10, false},
        {"a level edge, plain", {220, 280}, 5, 0, false},
        {"under a clip that cuts both edges", {30, 300}, 8, 10, true},
    };
    for (const Next& n : nexts) {
        SCOPED_TRACE(n.what);
        SideBySide frames("ahead", n.clipped);
        engine::Image &img = frames.img, &whole_img = frames.whole_img;
        art::Painter &canvas = frames.canvas, &whole_canvas = frames.whole_canvas;
        std::vector<Vec2> pressed = drawn;
        pressed.push_back(n.dot);
        pressed.push_back(n.dot);  // the free end on the dot just reached
        art::RasterCache cache, whole_cache;
        EXPECT_FALSE(cache.MakeAheadStroke(canvas, pressed, n.width, kStroke, n.glow))
            << "made with no kept stroke to lay it with";
        std::vector<Vec2> before = drawn;
        before.push_back(drawn.back());
        const engine::Image blank = img;
        ASSERT_NE(cache.DrawPolyline(canvas, before, n.width, kStroke, n.glow), nullptr);
        cache.EndFrame();
        img = blank;
        EXPECT_TRUE(cache.MakeAheadStroke(canvas, pressed, n.width, kStroke, n.glow));
        EXPECT_FALSE(cache.MakeAheadStroke(canvas, pressed, n.width, kStroke, n.glow))
            << "made twice";
        ASSERT_EQ(cache.size(), 2u);
        cache.EndFrame();
        const std::uint64_t misses = cache.misses(), hits = cache.hits();
        ASSERT_NE(cache.DrawPolyline(canvas, pressed, n.width, kStroke, n.glow), nullptr);
        EXPECT_EQ(cache.misses(), misses);
        EXPECT_EQ(cache.hits(), hits + 2) << "the kept stroke and the new edge were not found";
        whole_cache.DrawPolyline(whole_canvas, pressed, n.width, kStroke, n.glow);
        EXPECT_EQ(img.rgba, whole_img.rgba) << "the press frame's pixels";
        // Once the stroke is grown, the edge made ahead goes: the shorter and the grown stroke.
        cache.EndFrame();
        cache.GrowPending();
        EXPECT_EQ(cache.size(), 2u);
        art::RasterCache fresh;
        const art::Layer* grown = cache.DrawPolyline(canvas, pressed, n.width, kStroke, n.glow);
        const art::Layer* made =
            fresh.DrawPolyline(whole_canvas, pressed, n.width, kStroke, n.glow);
        ASSERT_NE(grown, nullptr);
        ASSERT_NE(made, nullptr);
        ExpectSameLayer(*grown, *made);
    }
}

TEST(StrokeLayer, APressOnEachDotDrawsTheBytesOfEachFrameFromNothing) {
    // Sharp turns, an edge back over the drawn part and a crossing, with the glow.
    const std::vector<Vec2> dots{{40, 40},  {200, 60}, {60, 80},  {120, 280},
                                 {130, 30}, {40, 40},  {190, 250}};
    const Stroke strokes[] = {{"glowing", 8, 10, false}, {"glowing under a clip", 8, 10, true}};
    for (const bool only_changed : {false, true})
        for (const Stroke& s : strokes) {
            SCOPED_TRACE(std::string(s.what) + (only_changed ? ", changed parts only" : ""));
            engine::FrameRasterizer raster(
                engine::FrameRasterizer::Options{.only_changed = only_changed});
            std::vector<Vec2> stroke{dots[0], dots[0]};
            for (size_t dot = 1; dot < dots.size(); ++dot) {
                // A press on the next dot, the finger held a little off it, let go: the free end
                // is back on the dot.
                stroke.back() = dots[dot];
                stroke.push_back(dots[dot]);
                for (const Vec2 off : {Vec2{0, 0}, Vec2{3, 2}, Vec2{0, 0}, Vec2{0, 0}}) {
                    stroke.back() = dots[dot] + off;
                    const DrawList list = Frame(s, stroke);
                    ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba)
                        << "dot " << dot;
                }
            }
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

namespace {

const Stroke kGlowing{"glowing", 8, 10, false};

// A glowing stroke dragged over twelve dots, three frames an edge, each frame the bytes of
// drawing it from nothing; `each` looks at the rasteriser after every frame. `stroke` ends as
// the drag left it: every dot reached, the free end on the last.
void DragOverTwelveDots(engine::FrameRasterizer& raster, std::vector<Vec2>& stroke,
                        const std::function<void(size_t edge, int step)>& each = {}) {
    std::vector<Vec2> dots;
    for (int i = 0; i < 12; ++i) dots.push_back({20.0f + 18 * i, i % 2 ? 60.0f : 260.0f});
    stroke = {dots[0], dots[0]};
    for (size_t edge = 0; edge + 1 < dots.size(); ++edge) {
        for (int step = 1; step <= 3; ++step) {
            stroke.back() = dots[edge] + (dots[edge + 1] - dots[edge]) * (step / 3.0f);
            const DrawList list = Frame(kGlowing, stroke);
            ASSERT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba);
            if (each) each(edge, step);
        }
        stroke.push_back(dots[edge + 1]);
    }
}

}  // namespace

TEST(StrokeLayer, AGrowingStrokeKeepsOnlyItsLatestDrawnPartOffProbation) {
    const Stroke& glowing = kGlowing;
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.only_changed = true});
    std::vector<Vec2> stroke;
    DragOverTwelveDots(raster, stroke);
    if (HasFatalFailure()) return;
    // The player stops: once the probation is over, the panel, the figure and at most the
    // stroke's drawn part are kept. The shorter drawn parts went back on probation instead of
    // piling up.
    const DrawList still = Frame(glowing, stroke);
    for (int frame = 0; frame <= static_cast<int>(art::RasterCache::kProbationFrames); ++frame)
        raster.Rasterize(still);
    EXPECT_LE(raster.cache().size(), 3u);
    EXPECT_EQ(raster.Rasterize(still).rgba, engine::RasterizeDrawList(still).rgba);
}

TEST(StrokeLayer, AGrowingStrokeKeepsItsDrawnFormAndTheOneBeforeWhileTheDragGoesOn) {
    const Stroke& glowing = kGlowing;
    engine::FrameRasterizer raster(engine::FrameRasterizer::Options{.only_changed = true});
    std::vector<Vec2> stroke;
    DragOverTwelveDots(raster, stroke, [&](size_t edge, int step) {
        // The panel, the figure, the drawn form and the one before it, and the pixels of the
        // free end's edge: the forms of earlier edges do not wait out their probation.
        ASSERT_LE(raster.cache().size(), 6u) << "edge " << edge << ", step " << step;
    });
    if (HasFatalFailure()) return;
    // The last edge taken back, the free end on the dot before: the shorter form is kept.
    stroke.pop_back();
    stroke.back() = stroke[stroke.size() - 2];
    const DrawList back = Frame(glowing, stroke);
    const std::uint64_t misses = raster.cache().misses();
    EXPECT_EQ(raster.Rasterize(back).rgba, engine::RasterizeDrawList(back).rgba);
    EXPECT_EQ(raster.cache().misses(), misses);
}
