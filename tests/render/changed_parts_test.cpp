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

const FrameRasterizer::Options kChangedOnly{.only_changed = true};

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

size_t ChangedArea(const FrameRasterizer& raster) {
    size_t area = 0;
    for (const auto& b : raster.changed()) area += static_cast<size_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    return area;
}

// Every pixel that differs between the frames lies in a reported part.
void ExpectChangesReported(const std::vector<std::uint8_t>& before, const engine::Image& after,
                           const FrameRasterizer& raster) {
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
        const std::vector<std::uint8_t> before = raster.Rasterize(list).rgba;
        step.change(list);
        const engine::Image& after = raster.Rasterize(list);
        ASSERT_EQ(after.rgba, engine::RasterizeDrawList(list).rgba);
        const size_t all = static_cast<size_t>(list.width) * list.height;
        if (step.small) {
            EXPECT_LT(ChangedArea(raster), all / 4);
        } else {
            EXPECT_GE(ChangedArea(raster), all / 4);
        }
        if (before.size() == after.rgba.size()) ExpectChangesReported(before, after, raster);
    }
}

TEST(ChangedParts, AStillFrameChangesNothingAndAFirstFrameEverything) {
    FrameRasterizer raster(kChangedOnly);
    const DrawList list = Board();
    raster.Rasterize(list);
    ASSERT_EQ(raster.changed().size(), 1u);
    EXPECT_EQ(ChangedArea(raster), static_cast<size_t>(list.width) * list.height);
    raster.Rasterize(list);
    EXPECT_TRUE(raster.changed().empty());
}

}  // namespace
