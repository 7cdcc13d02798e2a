/*
 * Runs draw lists through the software rasterizer and checks the boxes FrameDamage returns for
 * each one against the pixels that really changed. A frame is rasterized first, then its box for
 * each command is collected, and the list goes with those boxes to Update, which answers with the
 * areas to send. One rasterizer and one FrameDamage last for a whole test, so every frame is
 * judged against the one before it and the order of the frames is part of the test.
 */
#include "platform/web/frame_damage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render/draw_list_raster.h"

namespace {

using engine::CommandBoxes;
using engine::DrawCommand;
using engine::DrawList;
using engine::FrameDamage;
using engine::FrameRasterizer;
using engine::Image;
using engine::PixelBox;

constexpr int kW = 240;
constexpr int kH = 400;

// The order of the commands matters to the callers: the panel and the figure take indices 0 and 1,
// the three discs follow, and the clock text comes last.
DrawList Board() {
    DrawList list;
    list.width = kW;
    list.height = kH;
    list.clear = {0.05f, 0.1f, 0.25f, 1};
    list.commands.push_back(DrawCommand::RoundRect({10, 10, 220, 60}, 12, {0.2f, 0.2f, 0.4f, 1}));
    list.commands.push_back(DrawCommand::Line({{40, 200}, {200, 200}, {120, 320}, {40, 200}}, 4,
                                              {0.7f, 0.7f, 0.75f, 1}));
    // Only x is listed, and y follows from it: 40 and 200 sit at y 200, 120 sits at y 320, which
    // are the corners of the line above.
    for (float x : {40.f, 200.f, 120.f})
        list.commands.push_back(
            DrawCommand::Disc({x, x == 120.f ? 320.f : 200.f}, 12, {1, 1, 1, 1}, 3));
    list.commands.push_back(DrawCommand::Text("00:03", {20, 20, 100, 40}, 20, {1, 1, 1, 1}));
    return list;
}

// The stroke is drawn over the figure, under the dots, as the board draws it.
DrawList WithStroke(std::vector<engine::Vec2> points) {
    DrawList list = Board();
    // Index 2 is just past the panel and the figure, so the discs and the clock still paint over
    // the stroke, and the clock stays the last command.
    list.commands.insert(list.commands.begin() + 2,
                         DrawCommand::Line(std::move(points), 8, {1, 0.7f, 0.3f, 1}, 6));
    return list;
}

struct Step {
    const char* name;
    std::function<DrawList()> frame;
    bool expect_small;  // a change a player makes while drawing: far less than the frame
};

// Boxes must cover every pixel that differs from the frame before; nothing else is uploaded.
TEST(FrameDamage, TheBoxesCoverEveryPixelThatChanged) {
    const std::vector<Step> steps = {
        {"first frame", [] { return Board(); }, false},
        {"the same frame again", [] { return Board(); }, true},
        {"a stroke starts",
         [] {
             return WithStroke({{40, 200}, {60, 210}});
         },
         true},
        {"the stroke's free end follows the finger",
         [] {
             return WithStroke({{40, 200}, {90, 230}});
         },
         true},
        {"the stroke takes an edge",
         [] {
             return WithStroke({{40, 200}, {200, 200}, {190, 215}});
         },
         true},
        {"the clock ticks",
         [] {
             DrawList l = WithStroke({{40, 200}, {200, 200}, {190, 215}});
             // The stroke went into the middle of the list, so back() is still the clock text.
             l.commands.back().text = "00:04";
             return l;
         },
         true},
        {"the stroke is lifted", [] { return Board(); }, true},
        {"a panel comes over the board",
         [] {
             DrawList l = Board();
             l.commands.push_back(DrawCommand::RoundRect({30, 100, 150, 120}, 16, {0, 0, 0, 0.6f}));
             return l;
         },
         true},
        {"the panel goes again", [] { return Board(); }, true},
        {"a clipped list scrolls",
         [] {
             DrawList l = Board();
             // The clip band is 240 by 200, or 48000 pixels, already above the limit of 32000 for
             // a small change, and this step sets no limit on size.
             l.commands.push_back(DrawCommand::ClipPush({0, 100, kW, 200}));
             l.commands.push_back(DrawCommand::Disc({60, 150}, 20, {1, 0, 0, 1}));
             l.commands.push_back(DrawCommand::ClipPop());
             return l;
         },
         false},
        {"the clear colour changes",
         [] {
             DrawList l = Board();
             l.clear = {0.3f, 0.1f, 0.1f, 1};
             return l;
         },
         false},
    };
    FrameRasterizer raster;
    FrameDamage damage;
    // Empty until the first step is done, which makes every pixel of the first frame count as
    // changed.
    Image before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const DrawList frame = step.frame();
        const Image& now = raster.Rasterize(frame);
        CommandBoxes boxes(frame.commands.size());
        // The boxes are read after Rasterize has run on this same list, one for each command and
        // at the same index.
        for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = raster.CommandBoxes(i);
        const std::vector<PixelBox> sent = damage.Update(frame, std::move(boxes));

        // One flag per pixel, row by row: pixel (3, 2) is at 2 * 240 + 3 = 483.
        std::vector<bool> covered(static_cast<size_t>(kW) * kH, false);
        long long area = 0;
        for (const PixelBox& b : sent) {
            // Boxes are half open, so x1 may equal the width. The assertion ends the test on a box
            // outside the frame or an empty one, before the loop below could write outside the
            // flags.
            ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= kW && b.y1 <= kH && b.x0 < b.x1 &&
                        b.y0 < b.y1);
            // Overlapping boxes are counted twice, so this measures the pixels sent, not the
            // pixels covered.
            area += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x) covered[static_cast<size_t>(y) * kW + x] = true;
        }
        int missed = 0, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The Empty check must come first, as there are no earlier pixels to compare on
                // the first step. A pixel is compared as four bytes.
                const bool differs =
                    before.Empty() || std::memcmp(before.At(x, y), now.At(x, y), 4) != 0;
                changed += differs;
                if (differs && !covered[static_cast<size_t>(y) * kW + x]) ++missed;
            }
        EXPECT_EQ(missed, 0) << "of " << changed << " changed pixels";
        // Covering too much is tolerated when something changed, but a frame with identical pixels
        // must send nothing at all.
        if (changed == 0) {
            EXPECT_TRUE(sent.empty());
        }
        if (step.expect_small) {
            // The limit is 240 * 400 / 3 = 32000 pixels.
            EXPECT_LT(area, kW * kH / 3) << sent.size() << " boxes";
        }
        before = now;
    }
}

TEST(FrameDamage, ASizeChangeOrAForgottenFrameSendsTheWholeFrame) {
    FrameRasterizer raster;
    FrameDamage damage;
    // Captures the rasterizer and the damage by reference, so each call continues the history of
    // the calls before it.
    auto send = [&](const DrawList& frame) {
        raster.Rasterize(frame);
        CommandBoxes boxes(frame.commands.size());
        for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = raster.CommandBoxes(i);
        return damage.Update(frame, std::move(boxes));
    };
    const auto whole = [](const std::vector<PixelBox>& boxes, int w, int h) {
        return boxes.size() == 1 && boxes[0].x0 == 0 && boxes[0].y0 == 0 && boxes[0].x1 == w &&
               boxes[0].y1 == h;
    };
    EXPECT_TRUE(whole(send(Board()), kW, kH));
    EXPECT_TRUE(send(Board()).empty());
    // The commands stay the same and only the size differs, so the size alone must cause the full
    // box.
    DrawList larger = Board();
    larger.width = 300;
    larger.height = 500;
    EXPECT_TRUE(whole(send(larger), 300, 500));
    // The page lost its pixels (a resize cleared the canvas): everything goes up again.
    damage.Forget();
    EXPECT_TRUE(whole(send(larger), 300, 500));
}

}  // namespace
