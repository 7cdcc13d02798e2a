// What an opaque panel hides is left out of the frame, and the frame is the same pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list_cull.h"
#include "render/draw_list_raster.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

// Alpha 1 is what lets this panel hide things; the case with alpha 0.95 differs from it only in
// that.
const Color kPanel{0.2f, 0.25f, 0.4f, 1};
const Color kWarm{1, 0.7f, 0.3f, 0.9f};

// A marker under a popup's panel: the disc is the command that may be dropped.
DrawList Frame(DrawCommand under, DrawCommand panel, bool panel_clipped = false) {
    DrawList list;
    list.width = 200;
    list.height = 200;
    list.clear = {0.05f, 0.05f, 0.1f, 1};
    list.commands.push_back(DrawCommand::Line({{0, 0}, {200, 200}}, 4, {0.6f, 0.6f, 0.6f, 1}));
    under.source = "under";
    list.commands.push_back(under);
    // This layer covers the whole frame after the marker, but at alpha 0.5 it hides nothing and
    // must not cause a drop.
    list.commands.push_back(DrawCommand::RoundRect({0, 0, 200, 200}, 0, {0, 0, 0, 0.5f}));
    // The clip ends at x = 100, so a panel from 30 to 170 is drawn only up to there, and a disc at
    // 100 with radius 20 still shows on its right side.
    if (panel_clipped) list.commands.push_back(DrawCommand::ClipPush({0, 0, 100, 200}));
    list.commands.push_back(panel);
    if (panel_clipped) list.commands.push_back(DrawCommand::ClipPop());
    // Drawn after the panel and inside its bounds, so it must survive in each case.
    list.commands.push_back(DrawCommand::Text("Perfect!", {40, 60, 120, 30}, 20, {1, 1, 1, 1}));
    return list;
}

bool Has(const DrawList& list, const std::string& source) {
    for (const DrawCommand& c : list.commands)
        if (c.source == source) return true;
    return false;
}

TEST(DropCoveredCommands, OnlyWhatAnOpaquePanelHidesWhollyGoesAndThePixelsStay) {
    const DrawCommand panel = DrawCommand::RoundRect({30, 30, 140, 140}, 16, kPanel);
    struct Case {
        const char* what;
        DrawCommand under;
        DrawCommand panel;
        bool clipped;
        bool dropped;
    };
    DrawCommand bordered = panel;
    // The outline is half transparent although the fill is opaque, so the fill's alpha alone does
    // not settle what the panel hides.
    bordered.outline = {1, 1, 1, 0.5f};
    bordered.outline_width = 12;
    // The panel spans 30 to 170 with corner radius 16. A disc at 100 with radius 20 spans 80 to
    // 120 and goes. The one at 52 with radius 12 starts at 40, within the corner square that ends
    // at 46, and is kept. The one at x = 160 reaches 180, past the edge. The line starts at x =
    // 60, and a glow of 40 carries it to 20, outside the panel.
    const Case cases[] = {
        {"a marker well inside", DrawCommand::Disc({100, 100}, 20, kWarm), panel, false, true},
        {"a sprite well inside",
         DrawCommand::Image(std::make_shared<engine::Image>(8, 8), {80, 80, 40, 40}, kWarm, 30),
         panel, false, true},
        {"a marker in a rounded corner", DrawCommand::Disc({52, 52}, 12, kWarm), panel, false,
         false},
        {"a marker across the edge", DrawCommand::Disc({160, 100}, 20, kWarm), panel, false, false},
        {"a line whose glow reaches out", DrawCommand::Line({{60, 100}, {140, 100}}, 6, kWarm, 40),
         panel, false, false},
        {"a marker under a translucent panel", DrawCommand::Disc({100, 100}, 20, kWarm),
         DrawCommand::RoundRect({30, 30, 140, 140}, 16, kPanel.WithAlpha(0.95f)), false, false},
        {"a marker under a clipped panel", DrawCommand::Disc({100, 100}, 20, kWarm), panel, true,
         false},
        {"a marker under the border of a panel", DrawCommand::Disc({56, 100}, 8, kWarm), bordered,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawList full = Frame(c.under, c.panel, c.clipped);
        // Works on a copy, so the untouched list remains for comparing both the count and the
        // pixels.
        DrawList culled = full;
        engine::DropCoveredCommands(culled.commands);
        EXPECT_EQ(!Has(culled, "under"), c.dropped);
        // An unclipped frame has five commands and a clipped one seven; a drop takes away exactly
        // one.
        EXPECT_EQ(culled.commands.size(), full.commands.size() - (c.dropped ? 1 : 0))
            << "nothing else goes";
        // The pixels must match exactly, without tolerance: dropping a command may save work but
        // not change the picture.
        EXPECT_EQ(engine::RasterizeDrawList(culled).rgba, engine::RasterizeDrawList(full).rgba);
    }
}

TEST(DropCoveredCommands, APanelHidesOnlyWhatComesBeforeIt) {
    DrawList list = Frame(DrawCommand::Disc({100, 100}, 20, kWarm),
                          DrawCommand::RoundRect({30, 30, 140, 140}, 16, kPanel));
    // Spans x 90 to 110 and y 110 to 130, well within the panel's bounds, so only its later place
    // in the list keeps it.
    DrawCommand above = DrawCommand::Disc({100, 120}, 10, kWarm);
    above.source = "above";
    list.commands.push_back(above);
    engine::DropCoveredCommands(list.commands);
    EXPECT_FALSE(Has(list, "under"));
    EXPECT_TRUE(Has(list, "above"));
}

}  // namespace
