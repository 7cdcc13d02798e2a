/*
 * Draws the round overlays that mark dots and the stroke's end, each centred on its own square
 * image. Sizes are fractions of the side, so a marker keeps its proportions at any resolution.
 * Each function paints its glow or halo first and the crisp shapes over it; reversing that would
 * veil the edges.
 */
#include <cmath>

#include "art/palette.h"
#include "art/sprite_kit.h"
#include "art/sprites.h"

namespace art {

ImagePtr MakeStartMarker(int size) {
    auto img = std::make_shared<Image>(size, size, "marker_start");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    const Vec2 mid = u(0.5f, 0.5f);
    const Color col = palette::kMarkerStart;
    kit::HaloRing(c, mid, u(0.40f), u(0.1f), col.WithAlpha(0.45f));
    c.StrokeRing(mid, u(0.47f), u(0.035f), col.WithAlpha(0.55f));
    c.StrokeRing(mid, u(0.40f), u(0.05f), col);
    return img;
}

ImagePtr MakeKeyMarker(int size) {
    auto img = std::make_shared<Image>(size, size, "marker_key");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    const Vec2 mid = u(0.5f, 0.5f);
    const Color col = palette::kMarkerKey;
    kit::HaloRing(c, mid, u(0.43f), u(0.07f), col.WithAlpha(0.4f));
    // A ring of short dashes reads as "go here" and differs from the start marker at a glance.
    const int dashes = 12;
    for (int i = 0; i < dashes; ++i) {
        // Each dash gets 55% of its 30-degree share: 16.5 degrees of arc, then 13.5 of gap.
        const float a0 = i * 360.0f / dashes, a1 = a0 + 360.0f / dashes * 0.55f;
        c.DrawPolyline(kit::Arc(mid, u(0.43f), a0, a1, 6), u(0.055f), col);
    }
    return img;
}

ImagePtr MakeSpark(int size) {
    auto img = std::make_shared<Image>(size, size, "spark");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    const Vec2 mid = u(0.5f, 0.5f);
    const Color col = palette::kSpark;
    kit::SoftGlow(c, mid, u(0.5f), palette::kStroke.WithAlpha(0.5f));
    // Four long rays and four short ones, tapering to points.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4;
        // Even rays lie along the axes and are long; odd ones lie on the diagonals.
        const float len = u(i % 2 == 0 ? 0.46f : 0.30f), half = u(i % 2 == 0 ? 0.05f : 0.035f);
        const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        // A kite: widest across the centre, with its tip at len and a short tail behind the
        // centre. The tails and wide parts overlap there, and the disc drawn last, with radius
        // 0.11, hides the joins.
        c.FillPolygon({mid + side * half, mid + dir * len, mid - side * half, mid - dir * half},
                      col.WithAlpha(0.9f));
    }
    c.FillDisc(mid, u(0.11f), Color{1, 1, 1, 1});
    return img;
}

ImagePtr MakeFingerMarker(int size) {
    auto img = std::make_shared<Image>(size, size, "finger");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    const Vec2 mid = u(0.5f, 0.5f);
    kit::SoftGlow(c, mid, u(0.5f), palette::kFinger.WithAlpha(0.6f));
    c.StrokeRing(mid, u(0.30f), u(0.03f), palette::kFinger.WithAlpha(0.7f));
    c.FillDisc(mid, u(0.15f), palette::kFinger);
    c.FillDisc(mid, u(0.08f), palette::kSpark);
    return img;
}

}  // namespace art
