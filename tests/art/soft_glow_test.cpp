/*
 * Holds art::kit::SoftGlow to a slow reference that blends one pixel at a time. Both draw the same
 * case on equal backdrops, through painters with the same origin and clip, and the two buffers
 * must then match in every byte. The cases vary the centre, radius, opacity, clip and origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/sprite_kit.h"

namespace {

using art::Color;
using art::Painter;
using art::Rect;
using art::Vec2;
using engine::Image;

// The glow pixel by pixel through BlendPixel: what the row-at-a-time form must match byte for
// byte.
void GlowPerPixel(Painter& canvas, Vec2 c, float radius, Color color) {
    // Written as a negation so that a NaN radius is turned away too; a radius of 0 would divide by
    // zero below.
    if (!(radius > 0)) return;
    const Image& img = canvas.image();
    // The end is exclusive, hence the + 1: centre 13.3 and radius 17.5 give 30.8, so x1 is 31 and
    // column 30 is still visited. The start, -4.2, is clamped to 0.
    const int x0 = std::max(0, static_cast<int>(c.x - radius)),
              x1 = std::min(img.width, static_cast<int>(c.x + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(c.y - radius)),
              y1 = std::min(img.height, static_cast<int>(c.y + radius) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Distance is taken from the pixel's middle, so a centre of (20.5, 21.5) lies exactly
            // on pixel (20, 21), where d is 0 and the weight is 1.
            const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1) continue;
            const float t = 1 - d;
            // A smoothstep times t once more: full at the centre, 0.25 at half the radius and 0 at
            // the rim.
            canvas.BlendPixel(x, y, color, t * t * (3 - 2 * t) * t);
        }
}

// Opaque, clear and half-clear rows in turn, so every branch of the blend is met.
Image Backdrop(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>(200 - x);
            p[3] = (y % 3 == 0) ? 255 : (y % 3 == 1 ? 0 : static_cast<std::uint8_t>(40 + x));
        }
    return img;
}

struct GlowCase {
    std::string name;
    Vec2 centre;
    float radius;
    Color color;
    bool clipped;
    int origin_x, origin_y;
};

TEST(SoftGlow, DrawsTheSameBytesAsBlendingPixelByPixel) {
    const GlowCase cases[] = {
        {"centred, translucent", {32, 20}, 30, Color::Rgb(0x5B2C9A, 0.4f), false, 0, 0},
        {"off-centre fractions", {13.3f, 27.8f}, 17.5f, Color::Rgb(0xFFD166, 0.7f), false, 0, 0},
        {"larger than the picture", {30, 10}, 90, Color::Rgb(0x118AB2, 0.16f), false, 0, 0},
        {"centre outside", {-8.5f, 50}, 25, Color::Rgb(0xEF476F, 1.0f), false, 0, 0},
        {"opaque colour", {40, 30}, 12, Color::Rgb(0x06D6A0, 1.0f), false, 0, 0},
        {"opaque at a pixel's centre", {20.5f, 21.5f}, 9, Color::Rgb(0x06D6A0, 1.0f), false, 0, 0},
        {"tiny radius", {20.25f, 20.75f}, 0.6f, Color::Rgb(0xFFFFFF, 0.9f), false, 0, 0},
        {"inside a clip", {32, 24}, 28, Color::Rgb(0x073B4C, 0.8f), true, 0, 0},
        {"painter with an origin", {40, 36}, 22, Color::Rgb(0xFF9F1C, 0.5f), false, 9, 5},
        {"origin and clip", {30, 30}, 40, Color::Rgb(0x2EC4B6, 0.6f), true, 9, 5},
        {"nothing to draw", {10, 10}, 0, Color::Rgb(0xFFFFFF, 1.0f), false, 0, 0},
    };
    for (const GlowCase& k : cases) {
        SCOPED_TRACE(k.name);
        Image fast = Backdrop(64, 48), slow = Backdrop(64, 48);
        Painter a(fast, k.origin_x, k.origin_y), b(slow, k.origin_x, k.origin_y);
        if (k.clipped) {
            const Rect clip{15.0f, 9.0f, 30.0f, 22.0f};
            a.PushClip(clip);
            b.PushClip(clip);
        }
        art::kit::SoftGlow(a, k.centre, k.radius, k.color);
        GlowPerPixel(b, k.centre, k.radius, k.color);
        ASSERT_EQ(fast.rgba, slow.rgba);
        // Equal buffers would also result if neither side drew. The radii 0 and 0.6 are left out
        // of this check.
        if (k.radius >= 1) {
            EXPECT_NE(fast.rgba, Backdrop(64, 48).rgba) << "the glow drew nothing";
        }
    }
}

}  // namespace
