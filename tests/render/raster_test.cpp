/*
 * Draws small shapes, strokes, sprites and gradients into in-memory images and checks the
 * resulting bytes. The usual pattern is to keep a background as `before`, draw on a copy, then
 * compare chosen pixels and count changed pixels in a region that must stay untouched. Geometry is
 * measured from pixel centres, at x + 0.5 and y + 0.5, and soft edges get about a pixel of slack
 * on either side. Tests share only constants and helpers without state, so they can run in any
 * order.
 */
#include "render/raster.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/pixels.h"

namespace {

using test::ChangedWhere;
using test::Filled;
using test::Px;
using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Vec2;

// Opaque, so a fully covered pixel has red at exactly 255, and over a background without red the
// red channel shows how much was laid.
const Color kRed{1, 0, 0, 1};

// Projects p onto the line through a and b, then clamps to the segment, so a point past an end is
// measured to that end. For a (0,0), b (10,0), p (13,4): t is 130 / 100 = 1.3, clamped to 1,
// leaving (3,4) and a distance of 5.
float DistToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    // This is the squared length; dividing the dot product by it gives t as a fraction of the
    // segment without a square root.
    const float len = ab.x * ab.x + ab.y * ab.y;
    // With a equal to b the division would be 0 / 0; t = 0 measures the distance to the single
    // point instead.
    float t = len > 0 ? (ap.x * ab.x + ap.y * ab.y) / len : 0;
    t = std::fmax(0, std::fmin(1, t));
    return (ap - ab * t).Length();
}

TEST(BlendOver, SourceOverWithStraightAlpha) {
    struct Case {
        std::array<std::uint8_t, 4> dst;
        Color src;
        float coverage;
        std::array<int, 4> want;
    };
    // Working the case with both translucent: the old alpha is 128/255 = 0.502, so the result's
    // alpha is 0.5 + 0.502 * 0.5 = 0.751, or 191. Colour is divided by that alpha again because it
    // is stored straight: red 0.251 / 0.751 gives 85, blue 0.5 / 0.751 gives 170.
    const Case cases[] = {
        {{0, 0, 0, 255}, {1, 1, 1, 0.5f}, 1, {128, 128, 128, 255}},  // half white over black
        {{0, 0, 0, 255}, {1, 1, 1, 1}, 0.5f, {128, 128, 128, 255}},  // coverage acts as alpha
        {{0, 0, 0, 0}, {0, 1, 0, 0.5f}, 1, {0, 255, 0, 128}},        // onto nothing: colour kept
        {{255, 0, 0, 128}, {0, 0, 1, 0.5f}, 1, {85, 0, 170, 191}},   // both translucent
        {{10, 20, 30, 255}, {1, 1, 1, 0}, 1, {10, 20, 30, 255}},     // transparent: untouched
        {{10, 20, 30, 255}, {0.2f, 0.4f, 0.6f, 1}, 1, {51, 102, 153, 255}},  // opaque replaces
    };
    for (const Case& c : cases) {
        std::uint8_t px[4] = {c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        art::BlendOver(px, c.src, c.coverage);
        // One step of tolerance, since values such as 127.5 may round either way.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(px[k], c.want[k], 1) << "channel " << k;
    }
}

TEST(FillDisc, CentreHasColourAndOutsideIsUntouched) {
    const Image before = Filled(40, 40, {0, 0, 255, 255});
    Image img = before;
    art::FillDisc(img, {20, 20}, 8, kRed);
    EXPECT_EQ(Px(img, 20, 20), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Px(img, 15, 20), (std::array<int, 4>{255, 0, 0, 255}));
    // The limit is the radius of 8 plus one pixel for the soft rim; beyond it no pixel may change.
    EXPECT_EQ(
        ChangedWhere(before, img,
                     [](int x, int y) { return std::hypot(x + 0.5f - 20, y + 0.5f - 20) > 9.0f; }),
        0);
    // The rim is anti-aliased: some pixels are neither the disc's colour nor the background.
    int partial = 0;
    // Row 20 runs through the disc's middle, so it meets the rim on both sides. The background has
    // no red, so a red value strictly between 0 and 255 is a blend.
    for (int x = 0; x < 40; ++x) {
        const auto p = Px(img, x, 20);
        if (p[0] > 0 && p[0] < 255) ++partial;
    }
    EXPECT_GE(partial, 1);
}

TEST(Shapes, PartlyOutsideTheImageDrawOnlyInside) {
    // Under AddressSanitizer a write outside the pixel buffer fails this test.
    Image img(16, 16);
    art::FillDisc(img, {-2, -2}, 10, kRed);
    art::FillDisc(img, {100, 100}, 10, kRed);
    // The band runs from radius 26 to 30, while the image's farthest corner is about 21 from the
    // centre: the whole image lies in the ring's hole.
    art::StrokeRing(img, {15, 15}, 30, 4, kRed);
    art::FillRoundRect(img, {-20, 10, 100, 100}, 8, kRed);
    art::StrokeRoundRect(img, {10, -20, 100, 100}, 8, 3, kRed);
    art::DrawPolyline(img, {{-50, -50}, {70, 8}, {8, 70}}, 6, kRed, 12);
    art::FillPolygon(img, {{-10, 5}, {30, -10}, {20, 40}}, kRed);
    Image src(4, 4);
    art::BlitScaled(img, src, {-30, -30, 100, 100}, {1, 1, 1, 1}, 33);
    // The first disc reaches this pixel: its centre is about 3.5 from (-2, -2), well within the
    // radius of 10. A shape whose centre is off the image must still draw the part that is on it.
    EXPECT_EQ(Px(img, 0, 0)[0], 255);
}

TEST(DrawPolyline, CoversItsPathAndNothingFarOff) {
    const std::vector<Vec2> path{{10, 10}, {90, 20}, {50, 80}};
    const float width = 6;
    const Image before = Filled(100, 100, {0, 0, 0, 255});
    Image img = before;
    art::DrawPolyline(img, path, width, kRed);
    // The nearer of the two segments decides, which makes the expected shape a band with round
    // ends and a round join.
    auto dist = [&](int x, int y) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        return std::fmin(DistToSegment(p, path[0], path[1]), DistToSegment(p, path[1], path[2]));
    };
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const float d = dist(x, y);
            // With width 6, pixels nearer than 2 must be fully red and those farther than 4
            // unchanged. The ring between is anti-aliased and is left unchecked.
            if (d < width / 2 - 1) {
                EXPECT_EQ(Px(img, x, y)[0], 255) << x << "," << y;
            } else if (d > width / 2 + 1) {
                EXPECT_EQ(Px(img, x, y), Px(before, x, y)) << x << "," << y;
            }
        }
}

TEST(DrawPolyline, OverlappingPartsBlendOnce) {
    // A translucent stroke crossing itself must not be darker where it crosses.
    const Color half{1, 1, 1, 0.5f};
    Image img = Filled(60, 60, {0, 0, 0, 255});
    // The last segment runs down x = 30 and crosses the first one at (30, 30).
    art::DrawPolyline(img, {{10, 30}, {50, 30}, {50, 10}, {30, 10}, {30, 50}}, 4, half);
    EXPECT_EQ(Px(img, 30, 30), Px(img, 20, 30));  // the crossing equals a plain stretch
    EXPECT_EQ(Px(img, 50, 30), Px(img, 40, 30));  // so does a join
    // Half white laid once over black gives 128; laid twice it would give about 191.
    EXPECT_NEAR(Px(img, 20, 30)[0], 128, 1);
}

TEST(DrawPolyline, GlowIsASoftHaloWithinItsReach) {
    const Image before = Filled(100, 40, {0, 0, 0, 255});
    Image img = before;
    art::DrawPolyline(img, {{10, 20}, {90, 20}}, 4, kRed, 10);
    EXPECT_EQ(Px(img, 50, 20)[0], 255);
    // The line is at y = 20 with half width 2 and glow 10, so the halo ends 12 away. These two
    // rows have centres 4.5 and 7.5 away, both in the halo; row 35 is 15.5 away.
    const int near = Px(img, 50, 24)[0], mid = Px(img, 50, 27)[0];
    EXPECT_GT(near, mid);  // fades with distance
    EXPECT_GT(mid, 0);
    EXPECT_EQ(Px(img, 50, 35), Px(before, 50, 35));  // beyond half width + glow
    Image plain = before;
    // Without the glow argument the stroke has no halo, so the row that glowed above must stay
    // background.
    art::DrawPolyline(plain, {{10, 20}, {90, 20}}, 4, kRed);
    EXPECT_EQ(Px(plain, 50, 27), Px(before, 50, 27));
}

TEST(DrawPolyline, FewerThanTwoPointsDrawNothing) {
    const Image before = Filled(20, 20, {0, 0, 0, 255});
    Image img = before;
    // A lone point leaves no mark, unlike the line with two equal ends below.
    art::DrawPolyline(img, {{10, 10}}, 8, kRed);
    art::DrawPolyline(img, {}, 8, kRed);
    EXPECT_EQ(img.rgba, before.rgba);
    art::DrawLine(img, {10, 10}, {10, 10}, 8, kRed);  // a zero-length line is a round dot
    EXPECT_EQ(Px(img, 10, 10)[0], 255);
}

TEST(StrokeRing, LeavesTheMiddleAndFillsTheBand) {
    const Image before = Filled(50, 50, {0, 0, 0, 255});
    Image img = before;
    // The radius is the outer edge and the width grows inwards.
    art::StrokeRing(img, {25, 25}, 20, 4, kRed);
    EXPECT_EQ(Px(img, 25, 25), Px(before, 25, 25));
    EXPECT_EQ(Px(img, 25 + 17, 25)[0], 255);  // between radius 16 and 20
    EXPECT_EQ(Px(img, 25, 25 - 18)[0], 255);
    EXPECT_EQ(ChangedWhere(before, img,
                           [](int x, int y) {
                               // One pixel of slack on either side of the band from 16 to 20.
                               const float d = std::hypot(x + 0.5f - 25, y + 0.5f - 25);
                               return d > 21 || d < 15;
                           }),
              0);
}

TEST(RoundRect, CornersAreRoundAndStrokeStaysInside) {
    const Image before = Filled(60, 60, {0, 0, 0, 255});
    Image fill = before;
    art::FillRoundRect(fill, {10, 10, 40, 40}, 12, kRed);
    EXPECT_EQ(Px(fill, 30, 30)[0], 255);
    EXPECT_EQ(Px(fill, 30, 10)[0], 255);              // straight edge reaches the rect
    // The corner's arc is centred on (22, 22) with radius 12, and this pixel's centre is about
    // 16.3 from there.
    EXPECT_EQ(Px(fill, 10, 10), Px(before, 10, 10));  // the corner is cut
    EXPECT_EQ(
        ChangedWhere(before, fill, [](int x, int y) { return x < 9 || y < 9 || x > 50 || y > 50; }),
        0);

    Image stroke = before;
    // The stroke lies wholly inside the rect, taking rows 10 to 12 along the top edge; row 11 is
    // therefore solid and row 14 already clear.
    art::StrokeRoundRect(stroke, {10, 10, 40, 40}, 12, 3, kRed);
    EXPECT_EQ(Px(stroke, 30, 30), Px(before, 30, 30));
    EXPECT_EQ(Px(stroke, 30, 11)[0], 255);
    EXPECT_EQ(Px(stroke, 30, 14), Px(before, 30, 14));
}

// Gives the five corners in drawing order without repeating the first, so the fill has to close
// the outline itself.
std::vector<Vec2> Pentagram(Vec2 c, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and steps by 144 degrees.
        // Skipping a corner each time makes the outline cross itself and go round the centre
        // twice.
        const float a = -1.5707963f + i * 2 * 2.0f * 3.14159265f / 5;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

TEST(FillPolygon, FillRulesDifferInTheMiddleOfAPentagram) {
    const Image before = Filled(80, 80, {0, 0, 0, 255});
    Image nonzero = before, evenodd = before;
    art::FillPolygon(nonzero, Pentagram({40, 40}, 35), kRed, art::FillRule::NonZero);
    art::FillPolygon(evenodd, Pentagram({40, 40}, 35), kRed, art::FillRule::EvenOdd);
    // The winding number in the middle is 2: not zero, so NonZero fills it, but even, so EvenOdd
    // leaves it empty. In the star's points it is 1 and both rules fill.
    EXPECT_EQ(Px(nonzero, 40, 40)[0], 255);
    EXPECT_EQ(Px(evenodd, 40, 40), Px(before, 40, 40));
    EXPECT_EQ(Px(nonzero, 40, 12)[0], 255);  // inside the top point
    EXPECT_EQ(Px(evenodd, 40, 12)[0], 255);
    EXPECT_EQ(Px(nonzero, 5, 75), Px(before, 5, 75));
}

TEST(FillPath, AnInnerContourCutsAHole) {
    const Image before = Filled(40, 40, {0, 0, 0, 255});
    Image img = before;
    // The windings cancel inside the inner square, +1 and -1 giving 0, so even NonZero leaves a
    // hole. Run the same way round, they would add up to 2 and the middle would be filled.
    art::FillPath(img,
                  {{{5, 5}, {35, 5}, {35, 35}, {5, 35}}, {{15, 15}, {15, 25}, {25, 25}, {25, 15}}},
                  kRed, art::FillRule::NonZero);  // inner contour runs the other way
    EXPECT_EQ(Px(img, 8, 20)[0], 255);
    EXPECT_EQ(Px(img, 20, 20), Px(before, 20, 20));
}

TEST(Painter, ClipStackLimitsDrawingAndPopRestoresIt) {
    const Image before = Filled(50, 50, {0, 0, 0, 255});
    Image img = before;
    art::Painter canvas(img);
    canvas.PushClip({10, 10, 30, 30});
    canvas.PushClip({20, 0, 50, 50});  // intersects to x 20..40, y 10..40
    // Rect holds x, y, width and height, so x 20..40 and y 10..40 read as {20, 10, 20, 30}.
    EXPECT_EQ(canvas.Clip(), (Rect{20, 10, 20, 30}));
    canvas.FillRoundRect({0, 0, 50, 50}, 0, kRed);
    EXPECT_EQ(ChangedWhere(before, img,
                           [](int x, int y) { return x < 20 || x >= 40 || y < 10 || y >= 40; }),
              0);
    // The predicate accepts any pixel, so this counts every change. Together with the check above
    // it shows that the clip area is filled without gaps.
    EXPECT_EQ(ChangedWhere(before, img, [](int, int) { return true; }), 20 * 30);
    canvas.PopClip();
    // This spot is outside the second clip but inside the first, so it shows that one pop brings
    // back the outer clip.
    canvas.FillDisc({12, 12}, 1.5f, {0, 1, 0, 1});
    EXPECT_EQ(Px(img, 12, 12)[1], 255);
    canvas.PopClip();
    canvas.PopClip();  // one too many is harmless
    // Outside both clips: drawing here shows that the whole image is open again after the surplus
    // pop.
    canvas.FillDisc({2, 2}, 1.5f, {0, 1, 0, 1});
    EXPECT_EQ(Px(img, 2, 2)[1], 255);
}

Image Quadrants() {
    // Top left red, top right green, bottom left blue, bottom right white.
    Image src(2, 2);
    const std::uint8_t px[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Pixels are stored row by row, four bytes each, so i = 2 is the left pixel of the second row.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) src.rgba[i * 4 + k] = px[i][k];
    return src;
}

TEST(BlitScaled, StretchesTintsAndRotatesClockwise) {
    const Image src = Quadrants();
    const Image before = Filled(40, 40, {0, 0, 0, 255});

    Image img = before;
    art::BlitScaled(img, src, {0, 0, 40, 40}, {1, 1, 1, 1});
    // The samples sit near the corners, far from the borders between colours, where filtering may
    // mix neighbours.
    EXPECT_EQ(Px(img, 2, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Px(img, 37, 2), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Px(img, 2, 37), (std::array<int, 4>{0, 0, 255, 255}));

    Image tinted = before;
    art::BlitScaled(tinted, src, {0, 0, 40, 40}, {0.5f, 1, 1, 0.5f});
    // The white quadrant over black: red is 255 * 0.5 tint * 0.5 alpha, about 64, while green is
    // only halved by the alpha, to 128.
    EXPECT_NEAR(Px(tinted, 37, 37)[0], 64, 1);
    EXPECT_NEAR(Px(tinted, 37, 37)[1], 128, 1);

    Image turned = before;
    // The turn is about the rect's centre, so a square turned by 90 degrees covers the same
    // pixels.
    art::BlitScaled(turned, src, {0, 0, 40, 40}, {1, 1, 1, 1}, 90);
    EXPECT_EQ(Px(turned, 37, 2), (std::array<int, 4>{255, 0, 0, 255}));  // red moved right
    EXPECT_EQ(Px(turned, 2, 2), (std::array<int, 4>{0, 0, 255, 255}));

    Image small = before;
    art::BlitScaled(small, src, {10, 10, 10, 10}, {1, 1, 1, 1});
    // No slack here: an upright rect on whole coordinates must not touch a pixel outside 10..19.
    EXPECT_EQ(ChangedWhere(before, small,
                           [](int x, int y) { return x < 10 || y < 10 || x >= 20 || y >= 20; }),
              0);
}

TEST(BlitScaled, ShrinkingAveragesFineDetail) {
    // A one-texel checkerboard shrunk eight times reads as even grey, not as a random pick.
    Image src(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = ((x + y) & 1) ? 255 : 0;
            std::uint8_t* p = src.At(x, y);
            p[0] = p[1] = p[2] = v, p[3] = 255;
        }
    Image img = Filled(8, 8, {0, 0, 0, 255});
    art::BlitScaled(img, src, {0, 0, 8, 8}, {1, 1, 1, 1});
    // Each target pixel stands for 8 by 8 texels, half of them white, so the mean is 127.5. The
    // outer rows and columns are skipped, and the tolerance leaves the filter some freedom.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) EXPECT_NEAR(Px(img, x, y)[0], 128, 24) << x << "," << y;
}

TEST(FillVerticalGradient, RunsFromTopToBottomColour) {
    // With 101 rows, row 50 is the exact middle, where blue is 127.5.
    Image img(4, 101);
    art::FillVerticalGradient(img, {0, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_NEAR(Px(img, 0, 0)[2], 0, 1);
    EXPECT_NEAR(Px(img, 0, 50)[2], 128, 2);
    EXPECT_NEAR(Px(img, 3, 100)[2], 255, 1);
    EXPECT_EQ(Px(img, 2, 60)[3], 255);
}

// A slow dark gradient is dithered on screen; a picture stored as a file may go without, and
// then every row is one colour (which PNG's row filters compress to almost nothing).
TEST(FillVerticalGradient, DithersUnlessAskedNotTo) {
    // Red changes by only about 25 byte steps over 64 rows and green by about 8, so many rows fall
    // between two byte values, where dithering shows.
    const Color top{0.05f, 0.11f, 0.27f, 1}, bottom{0.15f, 0.08f, 0.31f, 1};
    // Compares each pixel with the first of its row and stops at the first difference. Image and
    // painter are new on each call, so one dither setting cannot affect the next run.
    auto rowsAreFlat = [&](bool dither) {
        Image img(64, 64);
        art::Painter painter(img);
        painter.SetDither(dither);
        painter.FillVerticalGradient(top, bottom);
        for (int y = 0; y < img.height; ++y)
            for (int x = 1; x < img.width; ++x)
                if (Px(img, x, y) != Px(img, 0, y)) return false;
        return true;
    };
    EXPECT_FALSE(rowsAreFlat(true));
    EXPECT_TRUE(rowsAreFlat(false));
}

}  // namespace
