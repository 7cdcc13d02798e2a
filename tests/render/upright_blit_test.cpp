// An unrotated enlarging blit takes a path of its own (the splash's background, the breathing
// markers); it must lay the very pixels of the general rotated path.
#include <gtest/gtest.h>

#include <memory>

#include "art/sprites.h"
#include "render/raster.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Rect;

Image Picture(int w, int h, bool translucent) {
    Image img(w, h, "picture");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            // The casts wrap modulo 256: in the 20-pixel-wide picture the last column's red is 40
            // * 19 = 760, stored as 248. Neighbouring pixels thus differ sharply, and a sample
            // taken slightly off shows in the result.
            p[0] = static_cast<std::uint8_t>(40 * x);
            p[1] = static_cast<std::uint8_t>(255 - 30 * y);
            p[2] = static_cast<std::uint8_t>(7 * x * y);
            // Alpha steps from 255 down to 255 - 25 * 8 = 55, so translucent pictures still leave
            // a mark everywhere.
            p[3] = translucent ? static_cast<std::uint8_t>(255 - 25 * ((x + y) % 9)) : 255;
        }
    return img;
}

TEST(UprightBlit, LaysThePixelsOfTheGeneralPath) {
    struct Case {
        const char* what;
        int src_w, src_h;
        bool translucent;
        Rect dst;
        Color tint;
    };
    // The rects cover fractional positions, a scale barely above one (20.05 / 20) and overhang:
    // -6.5 starts left of the 100x170 frame, and 60 + 80 = 140 by 120 + 80 = 200 ends beyond its
    // right and bottom.
    const Case cases[] = {
        {"a background stretched over the frame", 4, 8, false, {0, 0, 90, 160}, {1, 1, 1, 1}},
        {"a marker enlarged at a fraction",
         6,
         6,
         true,
         {10.3f, 7.8f, 41.5f, 41.5f},
         {1, 1, 1, 0.8f}},
        {"tinted, wider than tall", 5, 3, true, {-6.5f, 20.25f, 70, 30}, {0.5f, 0.9f, 0.2f, 1}},
        {"about its own size", 20, 20, false, {12.5f, 12.5f, 20.05f, 20.05f}, {1, 1, 1, 1}},
        {"past the frame's edge", 3, 3, true, {60, 120, 80, 80}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image src = Picture(c.src_w, c.src_h, c.translucent);
        Image fast(100, 170), general(100, 170);
        for (Image* img : {&fast, &general})
            for (size_t i = 0; i < img->rgba.size(); i += 4)
                img->rgba[i + 2] = img->rgba[i + 3] = 90;
        // Both frames were filled alike, so one copy serves as the starting state of either.
        const Image before = fast;
        art::Painter(fast).BlitScaled(src, c.dst, c.tint, 0);
        // Turned by far less than a float can show: the general path, the same geometry.
        art::Painter(general).BlitScaled(src, c.dst, c.tint, 1e-30f);
        EXPECT_EQ(fast.rgba, general.rgba);
        // Two blits that both drew nothing would also be equal, so the match above proves
        // something only together with this.
        EXPECT_NE(fast.rgba, before.rgba) << "something was drawn";
    }
}

// The splash's own background over the windows players have, byte for byte.
TEST(UprightBlit, StretchesTheGameBackgroundAsTheGeneralPathDoes) {
    const engine::ImagePtr background = art::MakeBackground();
    struct Size {
        int w, h;
    };
    // The first two sizes share the proportion 9:16; 801x599 is odd on both sides and wider than
    // tall, so the same picture is stretched quite differently.
    for (const Size size : {Size{450, 800}, Size{1080, 1920}, Size{801, 599}}) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        Image fast(size.w, size.h), general(size.w, size.h);
        const Rect whole{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        art::Painter(fast).BlitScaled(*background, whole, {1, 1, 1, 1}, 0);
        art::Painter(general).BlitScaled(*background, whole, {1, 1, 1, 1}, 1e-30f);
        EXPECT_EQ(fast.rgba, general.rgba);
        EXPECT_NE(fast.rgba, Image(size.w, size.h).rgba) << "something was drawn";
    }
}

}  // namespace
