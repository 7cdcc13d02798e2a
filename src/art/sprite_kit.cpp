/*
 * Turns simple geometry into point lists and blends soft light, coverage masks and rounded fills
 * into an image. The outline helpers return plain vectors that callers fill or stroke. SoftGlow
 * works out one row of coverage at a time and writes it by a short path when the row is opaque, by
 * BlendOver otherwise, while HaloRing and FillRounded hand single pixels to the canvas.
 * MaskRoundRect adds no colour; it scales the alpha already there. Distances are measured from
 * pixel centres, hence the 0.5 added to x and y, and nothing is kept between calls.
 */
#include "art/sprite_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art::kit {

namespace {
constexpr float kPi = 3.14159265358979f;

// BlendOver's own rounding, for the glow's inlined form of it.
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
std::uint8_t ToByte(float v) {
    // The cast truncates, so adding 0.5 first rounds to the nearest byte: 0.5 gives 127.5 + 0.5 =
    // 128.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// One pixel with alpha below 255 is enough to send the whole row down SoftGlow's general path.
bool OpaqueRow(const std::uint8_t* px, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (px[i * 4 + 3] != 255) return false;
    return true;
}

// BlendOver onto opaque pixels, the colour's parts clamped once for the row: the same
// arithmetic in the same order, so the same bytes.
void GlowOpaqueRow(std::uint8_t* px, const float* cover, size_t n, Color color) {
    constexpr float kInv = 1.0f / 255.0f;
    const float c[3] = {Clamp01(color.r), Clamp01(color.g), Clamp01(color.b)};
    const float ca = Clamp01(color.a);
    // Where coverage times alpha reaches 1 the result is the colour itself, so its bytes are
    // worked out once here.
    const std::uint8_t full[3] = {ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    for (size_t i = 0; i < n; ++i, px += 4) {
        const float a = ca * Clamp01(cover[i]);
        if (a <= 0.0f) continue;
        if (a >= 1.0f) {
            px[0] = full[0], px[1] = full[1], px[2] = full[2];
            continue;
        }
        const float k = 1.0f - a;
        // Only the three colour bytes are written: opaque pixels stay opaque under any blend, so
        // alpha keeps its 255. White at a = 0.25 over a byte of 100 gives 0.25 + 0.392 * 0.75 =
        // 0.544, stored as 139.
        for (int j = 0; j < 3; ++j) px[j] = ToByte(c[j] * a + px[j] * kInv * k);
    }
}

}  // namespace

std::vector<Vec2> Arc(Vec2 c, float r, float deg0, float deg1, int segments) {
    std::vector<Vec2> pts;
    // At least one segment, since the loop divides by the count.
    segments = std::max(segments, 1);
    // Both ends are included, so n segments give n + 1 points: 180 to 360 degrees in 24 segments
    // is 25 points, 7.5 degrees apart.
    for (int i = 0; i <= segments; ++i) {
        const float a = (deg0 + (deg1 - deg0) * i / segments) * kPi / 180.0f;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> pts;
    // Tips and notches alternate, starting straight up at -90 degrees and stepping 180 / points.
    // Five points give ten vertices 36 degrees apart; zero or fewer skip the loop, and with it the
    // division, and return an empty list.
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = -kPi / 2 + i * kPi / points;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<Vec2> Reversed(std::vector<Vec2> pts) {
    std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<Vec2> Closed(std::vector<Vec2> pts) {
    // An empty list has no front() to repeat, so it comes back empty; a triangle comes back as
    // four points.
    if (!pts.empty()) pts.push_back(pts.front());
    return pts;
}

void SoftGlow(Painter& canvas, Vec2 c, float radius, Color color) {
    // Written as a negation so that a NaN radius is turned away too, along with zero, which would
    // be divided by below.
    if (!(radius > 0)) return;
    Image& img = canvas.image();
    // Only the pixels inside the clip, as BlendPixel would take them.
    const Rect clip = canvas.Clip();
    // The ranges are half-open, and the + 1 keeps the pixel the far edge falls in: centre 50 and
    // radius 20 give columns 30 to 70, with x1 = 71.
    const int x0 = std::max({0, static_cast<int>(c.x - radius), static_cast<int>(clip.x)}),
              x1 = std::min({img.width, static_cast<int>(c.x + radius) + 1,
                             static_cast<int>(clip.x + clip.w)});
    const int y0 = std::max({0, static_cast<int>(c.y - radius), static_cast<int>(clip.y)}),
              y1 = std::min({img.height, static_cast<int>(c.y + radius) + 1,
                             static_cast<int>(clip.y + clip.h)});
    // This has to come before n is computed: a negative width cast to size_t would become a huge
    // row length.
    if (x1 <= x0 || y1 <= y0) return;
    // A glow covers most of a picture: a row's coverage is worked out in one plain loop (which
    // the compiler runs four pixels at a time) before it is blended, with the same arithmetic.
    const auto n = static_cast<size_t>(x1 - x0);
    // The squared x distances are the same for every row, so they are computed once and reused.
    std::vector<float> dx2(n), cover(n);
    for (size_t i = 0; i < n; ++i) {
        const float dx = static_cast<float>(x0 + static_cast<int>(i)) + 0.5f - c.x;
        dx2[i] = dx * dx;
    }
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - c.y;
        const float dy2 = dy * dy;
        for (size_t i = 0; i < n; ++i) {
            const float d = std::sqrt(dx2[i] + dy2) / radius;
            const float t = 1 - d;
            // The falloff is a smoothstep times t once more, which pulls the light towards the
            // centre: 1 in the middle, 0.25 at half the radius (0.25 * 2 * 0.5). Beyond the radius
            // t is negative, so coverage is set to 0 there.
            cover[i] = d >= 1 ? 0.0f : t * t * (3 - 2 * t) * t;
        }
        // x and y are canvas coordinates; taking off the origin gives the image's own.
        std::uint8_t* px = img.At(x0 - canvas.origin_x(), y - canvas.origin_y());
        if (OpaqueRow(px, n)) {
            GlowOpaqueRow(px, cover.data(), n, color);
            continue;
        }
        for (size_t i = 0; i < n; ++i, px += 4)
            if (cover[i] > 0) BlendOver(px, color, cover[i]);
    }
}

void HaloRing(Painter& canvas, Vec2 c, float radius, float spread, Color color) {
    if (!(spread > 0)) return;
    Image& img = canvas.image();
    const float reach = radius + spread;
    const int x0 = std::max(0, static_cast<int>(c.x - reach)),
              x1 = std::min(img.width, static_cast<int>(c.x + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(c.y - reach)),
              y1 = std::min(img.height, static_cast<int>(c.y + reach) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            // t is 1 on the circle and reaches 0 at `spread` to either side. With radius 40 and
            // spread 10, a pixel 45 from the centre has t = 0.5 and a coverage of 0.25 * 2 = 0.5.
            const float t = 1 - std::fabs(std::sqrt(dx * dx + dy * dy) - radius) / spread;
            if (t > 0) canvas.BlendPixel(x, y, color, t * t * (3 - 2 * t));
        }
}

void MaskRoundRect(Image& img, Rect r, float corner) {
    MaskRoundRect(img, r, corner,
                  {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)});
}

void MaskRoundRect(Image& img, Rect r, float corner, Rect band) {
    // The shape is painted in opaque white on a scratch image, whose alpha is then the coverage,
    // softened edges included.
    Image mask(img.width, img.height);
    Painter m(mask);
    m.PushClip(band);
    m.FillRoundRect(r, corner, {1, 1, 1, 1});
    const Rect in = m.Clip();
    const int y0 = static_cast<int>(in.y), y1 = static_cast<int>(in.y + in.h);
    const int x0 = static_cast<int>(in.x), x1 = static_cast<int>(in.x + in.w);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t& a = img.At(x, y)[3];
            // Adding 127 before the division rounds to nearest: 200 * 128 gives 25727 / 255 = 100.
            // Full coverage leaves alpha exactly as it was and zero coverage clears it.
            a = static_cast<std::uint8_t>((a * mask.At(x, y)[3] + 127) / 255);
        }
}

void FillRounded(Painter& canvas, const std::vector<Vec2>& pts, float round, Color color) {
    // A scratch coverage layer keeps a translucent colour even where fill and outline overlap.
    Image& img = canvas.image();
    Image layer(img.width, img.height);
    Painter l(layer);
    const Color solid = color.WithAlpha(1);
    l.FillPolygon(pts, solid);
    // The stroke is centred on the outline, so a width of twice `round` reaches `round` outside
    // it.
    if (round > 0) l.DrawPolyline(Closed(pts), round * 2, solid);
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (Vec2 p : pts) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    // The box is widened by the stroke's reach and a small margin for soft edges; the far side
    // adds one more because its bound is exclusive.
    const int x0 = std::max(0, static_cast<int>(minx - round - 2));
    const int y0 = std::max(0, static_cast<int>(miny - round - 2));
    const int x1 = std::min(img.width, static_cast<int>(maxx + round + 3));
    const int y1 = std::min(img.height, static_cast<int>(maxy + round + 3));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t a = layer.At(x, y)[3];
            // The layer was drawn at full alpha, so its alpha is pure coverage, and the colour's
            // own alpha is applied here just once.
            if (a) canvas.BlendPixel(x, y, color, a / 255.0f);
        }
}

// Alpha is mixed like the colour parts, and t is not clamped: 0 gives a, 1 gives b, and values
// outside that range run past them.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace art::kit
