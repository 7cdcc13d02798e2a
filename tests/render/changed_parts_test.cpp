// Redrawing only what changed: the frame must be the very bytes of drawing it whole, and the
// parts reported as changed must hold every pixel that differs from the frame before.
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

// Drives a FrameRasterizer that redraws only the differing parts of a draw list, and holds it to
// RasterizeDrawList, which draws the same list from scratch. The step and random tests share one
// pattern: rasterize once to have a frame to build on, copy its bytes, edit the list, rasterize
// again, then check the pixels and the reported boxes. Raster and list live through a whole test,
// so each edit starts from what the earlier ones left. Steps reach commands by index, which ties
// them to the order in which the board builders push.
const FrameRasterizer::Options kChangedOnly{.only_changed = true};

// The steps edit this list by index: 2 is the stroke, 3 and 4 the dots, 5 the clip, 6 the clock
// text and 8 the finger marker. A command added before these would send the edits to the wrong
// target.
DrawList Board() {
    DrawList list;
    list.width = 180;
    list.height = 240;
    list.clear = {0.08f, 0.08f, 0.16f, 1};
    list.commands.push_back(DrawCommand::RoundRect({10, 10, 160, 220}, 14, {0.2f, 0.2f, 0.3f, 1}));
    list.commands.push_back(
        DrawCommand::Line({{30, 30}, {150, 50}, {90, 210}, {30, 30}}, 3, {0.7f, 0.7f, 0.7f, 1}));
    list.commands.push_back(DrawCommand::Line({{30, 30}, {150, 50}, {120, 90}}, 7,
                                              {1, 0.75f, 0.35f, 0.9f}, 9));  // the stroke
    list.commands.push_back(DrawCommand::Disc({30, 30}, 9, {1, 1, 1, 1}, 2));
    list.commands.push_back(DrawCommand::Disc({150, 50}, 9, {1, 1, 1, 1}, 2));
    list.commands.push_back(DrawCommand::ClipPush({20, 180, 140, 40}));
    list.commands.push_back(DrawCommand::Text("00:12", {20, 190, 140, 24}, 18, {1, 1, 1, 1}));
    list.commands.push_back(DrawCommand::ClipPop());
    list.commands.push_back(
        DrawCommand::Disc({120, 90}, 14, {1, 0.9f, 0.6f, 0.8f}));  // the finger marker
    return list;
}

// Boxes are half-open, so a box from x0 = 10 to x1 = 14 is 4 pixels wide. Overlapping boxes are
// counted twice, so the sum can exceed the area covered but never fall below it.
size_t ChangedArea(const FrameRasterizer& raster) {
    size_t area = 0;
    for (const auto& b : raster.changed()) area += static_cast<size_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    return area;
}

// Every pixel that differs between the frames lies in a reported part.
void ExpectChangesReported(const std::vector<std::uint8_t>& before, const engine::Image& after,
                           const FrameRasterizer& raster) {
    // Both frames must have the same size, since one index worked out from the new width reads
    // both buffers.
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * after.width + x) * 4;
            if (std::equal(before.begin() + i, before.begin() + i + 4, after.rgba.begin() + i))
                continue;
            bool held = false;
            for (const auto& b : raster.changed())
                held = held || (b.x0 <= x && x < b.x1 && b.y0 <= y && y < b.y1);
            ASSERT_TRUE(held) << "pixel " << x << "," << y << " changed unreported";
        }
}

TEST(ChangedParts, EveryKindOfChangeDrawsTheBytesOfTheWholeFrame) {
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
        bool small;  // only a small part of the frame is redrawn
    };
    const Step steps[] = {
        {"nothing", [](DrawList&) {}, true},
        {"the free end moves",
         [](DrawList& l) {
             l.commands[2].points.back() = {100, 120};
             l.commands[8].center = {100, 120};
         },
         true},
        {"the free end crosses the drawn part",
         [](DrawList& l) {
             l.commands[2].points.back() = {60, 45};
             l.commands[8].center = {60, 45};
         },
         false},  // a long last segment with its glow
        {"the clock ticks", [](DrawList& l) { l.commands[6].text = "00:13"; }, true},
        {"a dot lights up", [](DrawList& l) { l.commands[3].ring = 0; }, true},
        {"an edge is added and a marker comes",
         [](DrawList& l) {
             // The free end settles at (90, 210) and the same point is pushed again as the new
             // free end, so the last segment has no length yet.
             l.commands[2].points.back() = {90, 210};
             l.commands[2].points.push_back({90, 210});
             l.commands.push_back(DrawCommand::Disc({90, 210}, 12, {1, 0.8f, 0.3f, 0.9f}));
         },
         false},
        {"the marker breathes", [](DrawList& l) { l.commands.back().radius = 13; }, true},
        {"the marker goes", [](DrawList& l) { l.commands.pop_back(); }, true},
        {"a clip moves", [](DrawList& l) { l.commands[5].rect.y -= 20; }, false},
        {"a new background colour",
         [](DrawList& l) {
             l.clear = {0.3f, 0.1f, 0.1f, 1};
         },
         false},
        {"the frame is resized",
         [](DrawList& l) {
             l.width = 200;
             l.height = 260;
         },
         false},
    };
    FrameRasterizer raster(kChangedOnly);
    DrawList list = Board();
    raster.Rasterize(list);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Rasterizing the unedited list again gives the current frame; copying its bytes keeps
        // them while the next call draws the edited list.
        const std::vector<std::uint8_t> before = raster.Rasterize(list).rgba;
        step.change(list);
        const engine::Image& after = raster.Rasterize(list);
        ASSERT_EQ(after.rgba, engine::RasterizeDrawList(list).rgba);
        // Taken after the edit, so the resize is measured against its new size: 200 x 260 / 4 =
        // 13000 pixels, against 180 x 240 / 4 = 10800 for the steps before it.
        const size_t all = static_cast<size_t>(list.width) * list.height;
        if (step.small) {
            EXPECT_LT(ChangedArea(raster), all / 4);
        } else {
            EXPECT_GE(ChangedArea(raster), all / 4);
        }
        // After the resize the old bytes have no pixel-for-pixel match, so that step is held only
        // to the whole drawing and the area bound.
        if (before.size() == after.rgba.size()) ExpectChangesReported(before, after, raster);
    }
}

// A board as tall as a phone: a row of dots down each side, a stroke from the top to the
// bottom, and a breathing marker on a dot in the middle of the list.
DrawList TallBoard() {
    DrawList list;
    list.width = 160;
    list.height = 300;
    list.clear = {0.08f, 0.08f, 0.16f, 1};
    list.commands.push_back(DrawCommand::RoundRect({4, 4, 152, 292}, 10, {0.2f, 0.2f, 0.3f, 1}));
    list.commands.push_back(DrawCommand::Line(
        {{30, 20}, {130, 20}, {130, 280}, {30, 280}, {30, 20}}, 3, {0.7f, 0.7f, 0.7f, 1}));
    list.commands.push_back(DrawCommand::Line({{30, 20}, {130, 20}, {130, 150}, {130, 150}}, 7,
                                              {1, 0.75f, 0.35f, 0.9f}, 9));  // the stroke
    // Adds commands 3 to 14, left dot before right, at y = 20, 72, 124, 176, 228 and 280.
    for (int i = 0; i < 6; ++i) {
        const float y = 20 + 52.0f * static_cast<float>(i);
        list.commands.push_back(DrawCommand::Disc({30, y}, 8, {1, 1, 1, 1}, 2));
        list.commands.push_back(DrawCommand::Disc({130, y}, 8, {1, 1, 1, 1}, 2));
    }
    // Placed at index 6, the marker is drawn between the two dots at y = 72, and the dots after it
    // move up by one until a step erases it.
    list.commands.insert(list.commands.begin() + 6,
                         DrawCommand::Disc({130, 150}, 13, {1, 0.9f, 0.6f, 0.7f}));  // marker
    return list;
}

// What a press on the next dot and the frames after it do to the list: each step redraws only
// around what it touches, in the very bytes of drawing the frame whole.
TEST(ChangedParts, APressRedrawsOnlyAroundTheNewEdgeAndTheMarkers) {
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
    };
    const DrawCommand::Kind disc = DrawCommand::Kind::Disc;
    // Dots are pushed with ring 2, so the first disc with ring 0 is the marker. This stops holding
    // once a step lights a dot, and the caller needs a match, as erase cannot take the end
    // position.
    auto marker_at = [&](const DrawList& l) {
        for (size_t i = 0; i < l.commands.size(); ++i)
            if (l.commands[i].kind == disc && l.commands[i].ring == 0) return i;
        return l.commands.size();
    };
    const Step steps[] = {
        {"the stroke grows by a short edge and a new marker comes last",
         [](DrawList& l) {
             // The free end becomes a fixed point and is doubled, which adds an edge 26 pixels
             // long, from y = 150 to y = 176.
             l.commands[2].points.back() = {130, 176};
             l.commands[2].points.push_back({130, 176});
             l.commands.push_back(DrawCommand::Disc({130, 176}, 13, {1, 0.9f, 0.6f, 0.7f}));
         }},
        {"the old marker leaves the middle of the list",
         [&](DrawList& l) {
             l.commands.erase(l.commands.begin() + static_cast<std::ptrdiff_t>(marker_at(l)));
         }},
        {"the new marker breathes", [](DrawList& l) { l.commands.back().radius = 12; }},
        {"a dot lights up while the marker breathes",
         [](DrawList& l) {
             // With the old marker gone, index 14 is the last dot, at (130, 280), and the new
             // marker follows it at 15.
             l.commands[14].ring = 0;
             l.commands.back().radius = 11;
         }},
        {"the marker moves from the end to the middle of the list",
         [](DrawList& l) {
             DrawCommand m = l.commands.back();
             l.commands.pop_back();
             m.center = {30, 72};
             l.commands.insert(l.commands.begin() + 9, m);
         }},
        {"the stroke loses its last edge",
         [](DrawList& l) {
             // Brings the stroke back to its four starting points, the last two both at (130,
             // 150).
             l.commands[2].points.pop_back();
             l.commands[2].points.back() = {130, 150};
         }},
    };
    FrameRasterizer raster(kChangedOnly);
    DrawList list = TallBoard();
    raster.Rasterize(list);
    // No step here resizes the frame, so one value serves them all: 48000 pixels, which limits
    // each step to under 9600.
    const size_t all = static_cast<size_t>(list.width) * list.height;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<std::uint8_t> before = raster.Rasterize(list).rgba;
        step.change(list);
        const engine::Image& after = raster.Rasterize(list);
        ASSERT_EQ(after.rgba, engine::RasterizeDrawList(list).rgba);
        EXPECT_LT(ChangedArea(raster), all / 5);
        ExpectChangesReported(before, after, raster);
    }
}

// Lists edited at random in every way a scene changes them (commands come, go, change and move;
// strokes grow, shrink and move their ends) stay the bytes of drawing each frame whole.
TEST(ChangedParts, RandomEditsDrawTheBytesOfTheWholeFrame) {
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t below) {
        // The fixed seed makes a failing round repeatable, and unsigned overflow simply wraps. The
        // shift drops the low bits, which repeat soonest in such a generator. The first call
        // leaves seed at 87628868, shifted 342300, so next(4) gives 0 and round 0 makes one edit.
        // The bound must not be zero.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    auto point = [&] {
        // Gives x from 5 to 154 and y from 5 to 294, inside the 160 x 300 board.
        return engine::Vec2{static_cast<float>(next(150)) + 5, static_cast<float>(next(290)) + 5};
    };
    auto command = [&]() -> DrawCommand {
        const Color c{0.3f + 0.1f * static_cast<float>(next(7)), 0.8f, 0.5f, next(2) ? 1.0f : 0.6f};
        switch (next(3)) {
            case 0:
                return DrawCommand::Disc(point(), 3.0f + static_cast<float>(next(12)), c,
                                         static_cast<float>(next(2)) * 2);
            case 1:
                // The corner stays on the board but the rectangle may not: from x = 154 it reaches
                // 174, past the right edge.
                return DrawCommand::RoundRect({point().x, point().y, 20, 14}, 4, c);
            default:
                return DrawCommand::Line({point(), point(), point()}, 2.0f + next(4), c,
                                         static_cast<float>(next(6)));
        }
    };
    FrameRasterizer raster(kChangedOnly);
    DrawList list = TallBoard();
    raster.Rasterize(list);
    for (int round = 0; round < 160; ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::uint8_t> before = raster.Rasterize(list).rgba;
        auto& cmds = list.commands;
        // Every tenth round makes up to 60 edits at once, the others 1 to 4, so both small and
        // sweeping changes are tried.
        const int edits = 1 + static_cast<int>(next(round % 10 == 9 ? 60 : 4));
        for (int e = 0; e < edits; ++e) {
            // The list never drops below four commands between edits, because the erase case
            // demands more than four, so the bound is never zero.
            const size_t at = next(static_cast<std::uint32_t>(cmds.size()));
            DrawCommand& c = cmds[at];
            switch (next(6)) {
                case 0:
                    cmds.insert(cmds.begin() + static_cast<std::ptrdiff_t>(at), command());
                    break;
                case 1:
                    if (cmds.size() > 4) cmds.erase(cmds.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 2: {
                    // Copied first, because c refers into the vector and the erase would leave it
                    // naming another command or none.
                    DrawCommand moved = c;
                    cmds.erase(cmds.begin() + static_cast<std::ptrdiff_t>(at));
                    cmds.insert(cmds.begin() + next(static_cast<std::uint32_t>(cmds.size())),
                                moved);
                    break;
                }
                case 3:
                    if (c.kind == DrawCommand::Kind::Polyline) {
                        c.points.push_back(point());
                    } else {
                        // A disc is placed by its center and a rounded rectangle by its rect, so
                        // shifting both moves either kind.
                        c.center.y += 3;
                        c.rect.y += 3;
                    }
                    break;
                case 4:
                    // A line keeps at least two points; one already that short has its alpha
                    // changed instead, like the other kinds.
                    if (c.kind == DrawCommand::Kind::Polyline && c.points.size() > 2)
                        c.points.pop_back();
                    else
                        c.color.a = 0.8f;
                    break;
                default:
                    if (c.kind == DrawCommand::Kind::Polyline) c.points.back() = point();
                    break;
            }
        }
        const engine::Image& after = raster.Rasterize(list);
        ASSERT_EQ(after.rgba, engine::RasterizeDrawList(list).rgba);
        ExpectChangesReported(before, after, raster);
    }
}

TEST(ChangedParts, AStillFrameChangesNothingAndAFirstFrameEverything) {
    FrameRasterizer raster(kChangedOnly);
    const DrawList list = Board();
    raster.Rasterize(list);
    // With no earlier frame to compare against, the first call must report one box covering the
    // whole frame.
    ASSERT_EQ(raster.changed().size(), 1u);
    EXPECT_EQ(ChangedArea(raster), static_cast<size_t>(list.width) * list.height);
    raster.Rasterize(list);
    EXPECT_TRUE(raster.changed().empty());
}

// A breathing marker redraws the same small box for as long as the player looks at the board;
// the layers laid inside that box must not pile up into a whole frame drawn now and then.
TEST(ChangedParts, ABreathingMarkerNeverGrowsIntoAWholeFrame) {
    FrameRasterizer raster(kChangedOnly);
    DrawList list = Board();
    raster.Rasterize(list);
    const float radii[] = {14, 15, 16, 15};
    const size_t pulse_box = 64 * 64;  // the largest phase with its rim and rounding
    for (int frame = 0; frame < 2000; ++frame) {
        // Frame 0 sets the radius Board already has, 14, so nothing changes there; later frames
        // each differ from the one before by 1.
        list.commands.back().radius = radii[frame % 4];
        raster.Rasterize(list);
        // Checked on each frame, so a single whole redraw of 43200 pixels among the 2000 would
        // exceed the 4096 allowed and fail.
        ASSERT_LE(ChangedArea(raster), pulse_box) << "frame " << frame;
    }
    // The bytes are compared once, after all the partial redraws, so an error that built up over
    // the frames would show here.
    EXPECT_EQ(raster.Rasterize(list).rgba, engine::RasterizeDrawList(list).rgba);
}

}  // namespace
