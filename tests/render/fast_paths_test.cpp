// The painter's fast paths must lay the very bytes of the plain per-pixel arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/raster.h"
#include "render/raster_reference.h"
#include "render/solid_blend.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Rect;

// Something already on the canvas, different in every pixel, partly translucent.
Image Busy(int w, int h) {
    // The contents depend on position and size alone, so two calls with the same size give
    // identical canvases; the tests rely on this to start both painters from the same bytes.
    Image img(w, h, "busy");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            // The casts wrap on wide canvases: at x = 20, y = 0 the sum is 260 and the byte is 4.
            p[0] = static_cast<std::uint8_t>(13 * x + 7 * y);
            p[1] = static_cast<std::uint8_t>(200 - 3 * x);
            p[2] = static_cast<std::uint8_t>(x * y);
            // One pixel in three is opaque; the others step from 0 to 240, so columns divisible by
            // 7 also hold fully transparent pixels that still carry colour.
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 40 * (x % 7));
        }
    return img;
}

TEST(FastGradient, LaysThePerPixelBytes) {
    struct Case {
        const char* what;
        int w, h;
        Color top, bottom;
        // Canvas pixel (0, 0) stands for the point (ox, oy) of the larger frame, which is why the
        // clip below is shifted by the same amounts.
        int ox, oy;  // origin of a part drawn apart
        bool clipped;
    };
    // Opaque colours hide what lies under them, so the last three cases bring alphas below one to
    // make the old canvas count. An alpha of 0.999 would round to byte 255, yet it must not be
    // mistaken for full opacity.
    const Case cases[] = {
        {"a slow dark background",
         90,
         160,
         {0.05f, 0.11f, 0.27f, 1},
         {0.15f, 0.08f, 0.31f, 1},
         0,
         0,
         false},
        // Enough pixels that some land on the very noise key where a byte steps up.
        {"a whole phone frame",
         1080,
         1920,
         {0.05f, 0.11f, 0.27f, 1},
         {0.15f, 0.08f, 0.31f, 1},
         0,
         0,
         false},
        {"the full range", 33, 256, {0, 0, 0, 1}, {1, 1, 1, 1}, 0, 0, false},
        {"one pixel", 1, 1, {0.5f, 0.25f, 0.75f, 1}, {0, 0, 0, 1}, 0, 0, false},
        {"one row", 301, 1, {0.3f, 0.6f, 0.9f, 1}, {0.9f, 0.6f, 0.3f, 1}, 0, 0, false},
        {"one column", 1, 301, {0.3f, 0.6f, 0.9f, 1}, {0.9f, 0.6f, 0.3f, 1}, 0, 0, false},
        {"colours past the range clamp",
         40,
         50,
         {1.2f, -0.2f, 0.5f, 1},
         {-0.5f, 1.5f, 1, 1},
         0,
         0,
         false},
        {"exact bytes at both ends",
         16,
         18,
         {0, 1, 128 / 255.0f, 1},
         {1, 0, 1 / 255.0f, 1},
         0,
         0,
         false},
        {"a part drawn apart",
         70,
         45,
         {0.1f, 0.2f, 0.3f, 1},
         {0.4f, 0.1f, 0.6f, 1},
         130,
         517,
         false},
        {"inside a clip", 64, 64, {0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.1f, 0.6f, 1}, 0, 0, true},
        {"a clip on a part", 64, 64, {0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.1f, 0.6f, 1}, 20, 30, true},
        {"translucent, blended", 40, 40, {1, 0, 0, 0.5f}, {0, 0, 1, 1}, 0, 0, false},
        {"transparent at the top", 40, 40, {1, 0, 0, 0}, {0, 1, 0, 1}, 0, 0, true},
        {"nearly opaque", 40, 40, {1, 1, 1, 0.999f}, {0, 0, 0, 1}, 0, 0, false},
    };
    for (const Case& c : cases)
        for (const bool dither : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (dither ? ", dithered" : ", plain"));
            Image fast = Busy(c.w, c.h), plain = Busy(c.w, c.h);
            // Copied before any drawing, to show at the end that the two canvases are not equal
            // merely because neither painter did anything.
            const Image before = fast;
            art::Painter fp(fast, c.ox, c.oy), pp(plain, c.ox, c.oy);
            // The clip takes 20 off the height, so a clipped case must be taller than that. At 40
            // by 40 it keeps rows 9 to 28, which leaves out the fully transparent top row of the
            // gradient that starts at alpha 0.
            if (c.clipped)
                for (art::Painter* p : {&fp, &pp})
                    p->PushClip({c.ox + 5.0f, c.oy + 9.0f, c.w / 2.0f, c.h - 20.0f});
            // The fast painter holds dithering as a setting, while the reference takes it as an
            // argument; both must get the same value or the bytes cannot match.
            fp.SetDither(dither);
            fp.FillVerticalGradient(c.top, c.bottom);
            art::reference::FillVerticalGradient(pp, c.top, c.bottom, dither);
            EXPECT_EQ(fast.rgba, plain.rgba);
            EXPECT_NE(fast.rgba, before.rgba) << "something was drawn";
        }
}

// Every way a pixel of an upright enlarging blit can fall: opaque, transparent and barely
// visible texels, partly covered border pixels, fades and tints, clipped and drawn apart.
TEST(FastUprightBlit, LaysThePixelsOfTheRotatedPath) {
    // Taken diagonally by (x + 2 * y) % 9, so each row starts two entries further on: row 0 begins
    // 255, 0, 1 and row 1 begins 1, 255, 254. Opaque, clear and nearly clear texels thus meet both
    // sideways and downwards.
    const std::uint8_t alphas[] = {255, 0, 1, 255, 254, 255, 128, 255, 255};
    Image src(6, 5, "texels");
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            std::uint8_t* p = src.At(x, y);
            // Nothing wraps at 6 by 5: red reaches 250, green 240, and blue falls no lower than
            // 255 - 11 * 20 = 35.
            p[0] = static_cast<std::uint8_t>(50 * x), p[1] = static_cast<std::uint8_t>(60 * y);
            p[2] = static_cast<std::uint8_t>(255 - 11 * x * y);
            p[3] = alphas[(x + 2 * y) % 9];
        }
    Image opaque = src;
    // Byte 3 of every four is alpha. The colours stay those of src, so the two pictures differ in
    // opacity only.
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    // A sprite's clear margin, where whole groups of four texels are transparent.
    Image margined(9, 8, "margined");
    for (int y = 0; y < margined.height; ++y)
        for (int x = 0; x < margined.width; ++x) {
            std::uint8_t* p = margined.At(x, y);
            p[0] = static_cast<std::uint8_t>(30 * x), p[1] = 200, p[2] = 90;
            // The opaque block is columns 3 to 6 and rows 3 to 7, touching the bottom edge; the
            // clear texels around it keep their colour, which would show if their alpha were
            // ignored.
            p[3] = x >= 3 && x < 7 && y >= 3 ? 255 : 0;
        }
    struct Case {
        const char* what;
        // Points at one of the three pictures above, which must outlive the table.
        const Image* src;
        // Given in frame coordinates, not canvas ones: with the origin at (7, 3) a rectangle at
        // (10, 5) starts at canvas pixel (3, 2). Each one is larger than its picture, since only
        // enlarging is compared here.
        Rect dst;
        Color tint;
        int ox, oy;
        bool clipped;
    };
    const Case cases[] = {
        {"opaque, whole frame", &opaque, {0, 0, 80, 120}, {1, 1, 1, 1}, 0, 0, false},
        {"opaque, at a fraction", &opaque, {3.3f, 4.7f, 50.2f, 61.9f}, {1, 1, 1, 1}, 0, 0, false},
        {"opaque, faded", &opaque, {0, 0, 80, 120}, {1, 1, 1, 0.999f}, 0, 0, false},
        {"opaque, tinted", &opaque, {0, 0, 80, 120}, {1, 0.5f, 1, 1}, 0, 0, false},
        {"opaque, clipped and apart", &opaque, {10, 5, 90, 90}, {1, 1, 1, 1}, 7, 3, true},
        {"alphas 0, 1, 128, 254, 255", &src, {0, 0, 80, 120}, {1, 1, 1, 1}, 0, 0, false},
        {"alphas, at a fraction", &src, {-4.5f, 2.25f, 70.5f, 99.1f}, {1, 1, 1, 1}, 0, 0, false},
        {"alphas, clipped", &src, {0, 0, 80, 120}, {1, 1, 1, 1}, 0, 0, true},
        {"a clear margin", &margined, {2.5f, 1.5f, 75, 110}, {1, 1, 1, 1}, 0, 0, false},
        {"a clear margin, faded", &margined, {0, 0, 80, 120}, {1, 1, 1, 0.5f}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image fast = Busy(80, 120), general = Busy(80, 120);
        const Image before = fast;
        art::Painter fp(fast, c.ox, c.oy), gp(general, c.ox, c.oy);
        if (c.clipped)
            for (art::Painter* p : {&fp, &gp}) p->PushClip({c.ox + 12.0f, c.oy + 6.0f, 41, 77});
        // A turn of exactly 0 is what chooses the upright path; everything else in the two calls
        // must stay the same for the comparison to mean anything.
        fp.BlitScaled(*c.src, c.dst, c.tint, 0);
        // Turned by far less than a float can show: the general path, the same geometry.
        gp.BlitScaled(*c.src, c.dst, c.tint, 1e-30f);
        EXPECT_EQ(fast.rgba, general.rgba);
        EXPECT_NE(fast.rgba, before.rgba) << "something was drawn";
    }
}

// Round rectangles: filled and stroked, big enough that the blend table comes into play, and
// every way their edge can fall.
TEST(FastRoundRect, LaysThePerPixelBytes) {
    struct Case {
        const char* what;
        Rect rect;
        // May be negative or more than the rectangle can hold: 80 on a side of 40, where half is
        // 20. Both functions have to settle such values alike.
        float corner;
        Color color;
        int ox, oy;
        bool clipped;
    };
    // The last case lies at (400, 800), far off a 120 by 160 canvas, but its origin of (390, 795)
    // brings it to canvas pixel (10, 5).
    const Case cases[] = {
        {"a translucent panel", {6, 6, 108, 148}, 18, {0.1f, 0.13f, 0.33f, 0.75f}, 0, 0, false},
        {"opaque, at a fraction", {3.3f, 7.6f, 90.9f, 60.2f}, 9.5f, {1, 0.5f, 0, 1}, 0, 0, false},
        {"barely visible", {0, 0, 120, 160}, 30, {1, 1, 1, 1 / 255.0f}, 0, 0, false},
        {"invisible", {0, 0, 120, 160}, 30, {1, 1, 1, 0}, 0, 0, false},
        {"square corners", {10.5f, 10.5f, 50, 50}, 0, {0.2f, 0.9f, 0.4f, 0.5f}, 0, 0, false},
        {"a corner past half", {20, 30, 40, 90}, 80, {0.9f, 0.2f, 0.4f, 0.6f}, 0, 0, false},
        {"a negative corner", {20, 30, 40, 90}, -5, {0.9f, 0.2f, 0.4f, 0.6f}, 0, 0, false},
        {"thinner than a pixel", {30, 10, 0.4f, 100}, 3, {1, 1, 1, 1}, 0, 0, false},
        {"past the canvas", {-40, 100, 200, 90}, 25, {0.5f, 0.5f, 1, 0.8f}, 0, 0, false},
        {"clipped", {6, 6, 108, 148}, 18, {0.1f, 0.13f, 0.33f, 0.75f}, 0, 0, true},
        {"clipped, a part apart",
         {400, 800, 108, 148},
         18,
         {0.7f, 0.1f, 0.2f, 0.9f},
         390,
         795,
         true},
    };
    // Each shape is drawn filled and at three stroke widths. The widest, 70, is more than half the
    // shorter side of every rectangle in the table, the largest such half being 60.
    for (const Case& c : cases)
        for (const float width : {0.0f, 1.0f, 2.5f, 70.0f}) {  // 0: filled
            SCOPED_TRACE(testing::Message() << c.what << ", width " << width);
            Image fast = Busy(120, 160), plain = Busy(120, 160);
            const Image before = fast;
            art::Painter fp(fast, c.ox, c.oy), pp(plain, c.ox, c.oy);
            if (c.clipped)
                for (art::Painter* p : {&fp, &pp}) p->PushClip({c.ox + 15.0f, c.oy + 4.0f, 60, 99});
            // An exact comparison is sound because the width comes straight from the literal 0.0f
            // in the list.
            if (width == 0) {
                fp.FillRoundRect(c.rect, c.corner, c.color);
                art::reference::FillRoundRect(pp, c.rect, c.corner, c.color);
            } else {
                fp.StrokeRoundRect(c.rect, c.corner, width, c.color);
                art::reference::StrokeRoundRect(pp, c.rect, c.corner, width, c.color);
            }
            EXPECT_EQ(fast.rgba, plain.rgba);
            // A colour with alpha 0 must leave the canvas as it was, so for it only the match with
            // the reference is asked.
            if (c.color.a > 0) {
                EXPECT_NE(fast.rgba, before.rgba) << "something was drawn";
            }
        }
}

// One colour blended many times by table gives BlendOver's bytes for every pixel it can meet:
// each colour against every byte under alphas 0, 1, 128, 254 and 255, at coverages below, at
// and past full, before and after its table is made.
TEST(SolidBlend, GivesTheBytesOfBlendOver) {
    // The last row goes outside 0 to 1 in colour and in alpha, so both blends must also agree on
    // how such values are limited.
    const Color colours[] = {
        {1, 1, 1, 1},           {0.2f, 0.4f, 0.6f, 0.75f}, {0.9f, 0.1f, 0.5f, 1 / 255.0f},
        {0, 0, 0, 0.5f},        {0.3f, 0.7f, 0.1f, 0},     {0.5f, 0.5f, 0.5f, 254 / 255.0f},
        {1.5f, -0.5f, 1, 0.6f}, {0.1f, 0.2f, 0.3f, 1.25f}, {0.6f, 0.3f, 0.9f, -0.2f},
    };
    const std::uint8_t under_alphas[] = {0, 1, 128, 254, 255};
    const float coverages[] = {0, 0.3f, 0.999f, 1, 1.7f};
    for (const Color& colour : colours) {
        SCOPED_TRACE(testing::Message() << "colour " << colour.r << " " << colour.g << " "
                                        << colour.b << " alpha " << colour.a);
        // One object serves both rounds, since the table belongs to it; making it anew inside the
        // loop would throw away what the first round's 6,400 blends had built up.
        art::SolidBlend ink(colour);
        // Each colour takes 12,800 comparisons, so mismatches are counted and reported once.
        int mismatches = 0;
        for (int round = 0; round < 2; ++round)  // the second round runs on the table
            for (const float coverage : coverages)
                for (const std::uint8_t under : under_alphas)
                    for (int v = 0; v < 256; ++v) {
                        const auto b = static_cast<std::uint8_t>(v);
                        // As b runs from 0 to 255 each colour channel meets every byte value, the
                        // third too because multiplying by the odd number 7 modulo 256 repeats
                        // none. For b = 100 the three are 100, 155 and 188.
                        std::uint8_t fast[4] = {b, static_cast<std::uint8_t>(255 - b),
                                                static_cast<std::uint8_t>(b * 7), under};
                        // Copied before the blend, which overwrites its pixel in place.
                        std::uint8_t plain[4] = {fast[0], fast[1], fast[2], fast[3]};
                        ink.Blend(fast, coverage);
                        art::BlendOver(plain, colour, coverage);
                        // All four bytes are compared, so a wrong resulting alpha counts as much
                        // as a wrong colour.
                        if (!std::equal(fast, fast + 4, plain)) ++mismatches;
                    }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
