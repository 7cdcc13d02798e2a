/*
 * Checks that stretching an opaque picture over a whole window in one pass gives exactly the bytes
 * of the general blit, and that the stretch declines jobs outside its reach. Accepted sizes are
 * drawn twice, by StretchOpaque and through a Painter, and the differing bytes are counted. For
 * declined ones the call must return false and leave the destination's bytes as they were.
 */
#include "render/opaque_stretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "art/sprites.h"
#include "render/raster.h"

namespace {

// A picture with every byte different from its neighbours, so a tap off by one texel shows.
engine::Image Noise(int w, int h, bool opaque) {
    engine::Image img(w, h, "noise");
    std::uint32_t s = 12345;
    for (size_t i = 0; i < img.rgba.size(); ++i) {
        // Unsigned arithmetic wraps, and the fixed seed gives the same picture on every run. The
        // top byte is used because the low bits of such a generator repeat after short periods.
        s = s * 1664525u + 1013904223u;
        img.rgba[i] = static_cast<std::uint8_t>(s >> 24);
    }
    if (opaque)
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// What the window's base was before: cleared, then the picture blitted over all of it.
engine::Image Blitted(const engine::Image& src, int w, int h) {
    engine::Image out(w, h);
    art::Painter canvas(out);
    canvas.BlitScaled(src, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {1, 1, 1, 1});
    return out;
}

int Differing(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    // Only a's length bounds the loop, so b must hold at least as many bytes.
    for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
    return n;
}

TEST(StretchOpaque, GivesTheBytesOfTheBlitOverTheWholeWindow) {
    const auto background = art::MakeBackground();
    const engine::Image noise = Noise(37, 61, true);
    struct Case {
        const engine::Image* src;
        int w, h;
    };
    // 38x62 is one texel more than the noise's 37x61 each way, the smallest growth on both axes.
    const Case cases[] = {
        {background.get(), 450, 800},
        {background.get(), 1170, 2532},
        {background.get(), 1080, 1920},
        {background.get(), 1920, 1080},  // turned sideways
        {background.get(), 271, 481},
        {background.get(), 270, 2000},  // as wide as the picture
        {&noise, 38, 62},
        {&noise, 333, 97},
        {&noise, 1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.src->width) + "x" + std::to_string(c.src->height) + " to " +
                     std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Image fast(c.w, c.h);
        const engine::Image slow = Blitted(*c.src, c.w, c.h);
        const bool took = art::StretchOpaque(*c.src, fast);
        // Any case of width 1 counts as a refusal: here 37 columns shrink to one although the rows
        // grow from 61 to 1000.
        if (c.w == 1) {
            EXPECT_FALSE(took) << "shrinking across goes another way";
            continue;
        }
        ASSERT_TRUE(took);
        EXPECT_EQ(Differing(fast, slow), 0);
    }
}

// What the one pass cannot do exactly is left to the general blit, the picture untouched.
TEST(StretchOpaque, LeavesTranslucentOrShrunkPicturesAlone) {
    const engine::Image translucent = Noise(40, 40, false);
    const engine::Image opaque = Noise(40, 40, true);
    struct Case {
        const char* name;
        const engine::Image* src;
        int w, h;
    };
    // Shrinking on one axis is enough to be declined: 80x37 doubles the 40 columns but loses three
    // rows.
    const Case cases[] = {
        {"translucent", &translucent, 100, 100},       {"shrunk both ways", &opaque, 20, 30},
        {"shrunk to a tenth across", &opaque, 4, 100}, {"the same size", &opaque, 40, 40},
        {"shrunk a little down", &opaque, 80, 37},     {"an empty window", &opaque, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image dst(c.w, c.h);
        const auto before = dst.rgba;
        EXPECT_FALSE(art::StretchOpaque(*c.src, dst));
        EXPECT_EQ(dst.rgba, before);
    }
}

}  // namespace
