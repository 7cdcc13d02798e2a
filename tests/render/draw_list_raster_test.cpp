/*
 * Draws small hand-made draw lists in one go and compares single pixels of the resulting image
 * with colours worked out by hand. Each test fills a DrawList of its own, passes it to
 * RasterizeDrawList and reads the image back through Px as four channels from 0 to 255. Nothing is
 * shared between the tests, so they can run in any order.
 */
#include "render/draw_list_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

#include "support/pixels.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using test::Px;

TEST(RasterizeDrawList, ClearsStretchesTheBackgroundAndDrawsInOrder) {
    auto bg = std::make_shared<engine::Image>(1, 2);
    bg->rgba = {0, 0, 255, 255, 0, 255, 0, 255};  // blue over green
    DrawList list;
    list.width = 60;
    list.height = 80;
    list.background = bg;
    list.commands.push_back(DrawCommand::Disc({30, 40}, 10, {1, 0, 0, 1}));
    list.commands.push_back(DrawCommand::Disc({30, 40}, 4, {1, 1, 1, 1}));  // later covers earlier
    const engine::Image img = engine::RasterizeDrawList(list);
    ASSERT_EQ(img.width, 60);
    ASSERT_EQ(img.height, 80);
    // Rows 2 and 77 lie close to the top and bottom of the 80, far from the middle where a smooth
    // stretch of two texels would mix blue and green.
    EXPECT_EQ(Px(img, 5, 2), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Px(img, 5, 77), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Px(img, 30, 40), (std::array<int, 4>{255, 255, 255, 255}));
    // Seven rows above the centre: outside the white disc's radius of 4 but well inside the red
    // one's 10, so the earlier disc must still show here.
    EXPECT_EQ(Px(img, 30, 33), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST(RasterizeDrawList, TheClearColourReachesEveryPixelAtAnySize) {
    const struct { int width, height; } sizes[] = {{1, 1}, {1, 9}, {9, 1}, {7, 3}, {64, 33}};
    for (const auto& size : sizes) {
        DrawList list;
        list.width = size.width;
        list.height = size.height;
        // Half of 255 is 127.5, which has to round up to the 128 expected below.
        list.clear = {1, 0.5f, 0, 1};
        const engine::Image img = engine::RasterizeDrawList(list);
        ASSERT_EQ(img.rgba.size(), static_cast<size_t>(size.width) * size.height * 4);
        // Bad pixels are counted and checked once, so a broken size gives one failure rather than
        // one for each pixel.
        int wrong = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                wrong += Px(img, x, y) != std::array<int, 4>{255, 128, 0, 255};
        EXPECT_EQ(wrong, 0) << size.width << "x" << size.height;
    }
}

TEST(RasterizeDrawList, ClipPushAndPopAreHonoured) {
    DrawList list;
    list.width = 40;
    list.height = 40;
    list.clear = {0, 0, 0, 1};
    list.commands.push_back(DrawCommand::ClipPush({0, 0, 20, 40}));
    // The disc spans x 12 to 28 and the clip ends at x = 20, so columns 15 and 25 are both inside
    // the disc but on opposite sides of the clip's edge.
    list.commands.push_back(DrawCommand::Disc({20, 10}, 8, {1, 0, 0, 1}));
    list.commands.push_back(DrawCommand::ClipPop());
    list.commands.push_back(DrawCommand::Disc({20, 30}, 8, {0, 1, 0, 1}));
    const engine::Image img = engine::RasterizeDrawList(list);
    EXPECT_EQ(Px(img, 15, 10)[0], 255);
    EXPECT_EQ(Px(img, 25, 10), (std::array<int, 4>{0, 0, 0, 255}));  // clipped away
    EXPECT_EQ(Px(img, 25, 30)[1], 255);                              // clip gone again
}

TEST(RasterizeDrawList, EveryKindLeavesPixels) {
    const DrawCommand line = DrawCommand::Line({{5, 5}, {35, 5}}, 4, {1, 1, 1, 1}, 3);
    const DrawCommand ring = DrawCommand::Disc({20, 20}, 8, {1, 1, 1, 1}, 2);
    const DrawCommand box =
        DrawCommand::RoundRect({2, 30, 36, 8}, 3, {0, 0, 0, 0}, {1, 1, 1, 1}, 2);
    auto white = std::make_shared<engine::Image>(1, 1);
    white->rgba = {255, 255, 255, 255};
    const DrawCommand pic = DrawCommand::Image(white, {30, 14, 8, 8});
    DrawCommand no_image = pic;
    no_image.image = nullptr;  // a picture without an image draws nothing and does not crash

    DrawList list;
    list.width = 40;
    list.height = 40;
    // A fully transparent clear lets alpha 0 prove that a pixel was never drawn on, as in the
    // ring's hole and inside the box.
    list.clear = {0, 0, 0, 0};
    list.commands = {line, ring, box, pic, no_image};
    const engine::Image img = engine::RasterizeDrawList(list);
    EXPECT_EQ(Px(img, 20, 5)[0], 255);
    // Seven pixels above the ring's centre, on its band; the centre itself must stay empty.
    EXPECT_EQ(Px(img, 20, 13)[0], 255);
    EXPECT_EQ(Px(img, 20, 20)[3], 0);    // ring's hole
    EXPECT_EQ(Px(img, 20, 30)[0], 255);  // outline only
    EXPECT_EQ(Px(img, 20, 34)[3], 0);
    EXPECT_EQ(Px(img, 34, 18)[0], 255);
}

TEST(RasterizeDrawList, EmptySizeGivesAnEmptyImage) {
    DrawList list;
    // The list's size is left at its defaults; a command is present so that drawing into no pixels
    // at all is tried too.
    list.commands.push_back(DrawCommand::Disc({1, 1}, 5, {1, 1, 1, 1}));
    EXPECT_TRUE(engine::RasterizeDrawList(list).Empty());
}

}  // namespace
