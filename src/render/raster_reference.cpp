/*
 * Draws gradients, rounded rectangles, shrunken pictures and layer spans by working out one pixel
 * after another. The canvas functions take the painter's clip as whole frame pixels, loop over it
 * in frame coordinates and subtract the canvas origin only to address the image. Shapes turn a
 * signed distance into a coverage and leave the mixing to BlendOver. CompositeSpan works on bare
 * bytes, so keeping the span inside both buffers is up to its caller.
 */
#include "render/raster_reference.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/dither.h"

namespace art::reference {

namespace {

// A ramp one pixel wide centred on the edge: a distance of -0.5 or less gives 1, 0 gives 0.5, and
// 0.5 or more gives 0.
float Coverage(float sd) {
    return std::clamp(0.5f - sd, 0.0f, 1.0f);
}

// Negative inside, zero on the outline. With a 10 by 10 rectangle at the origin and corner 2, the
// point (5, 1) has qx = -3 and qy = 1, so the result is 1 + 0 - 2 = -1: one pixel inside.
float RoundRectDistance(Vec2 p, Rect r, float corner) {
    const float hx = r.w * 0.5f, hy = r.h * 0.5f;
    // A corner beyond half the shorter side would turn the inner box inside out; a 10 by 4
    // rectangle is held to 2.
    corner = std::clamp(corner, 0.0f, std::min(hx, hy));
    const float qx = std::fabs(p.x - (r.x + hx)) - (hx - corner);
    const float qy = std::fabs(p.y - (r.y + hy)) - (hy - corner);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
}

// Every pixel of the clip gets `coverage(x, y)`; outside a shape it is zero and leaves it be.
template <typename F>
void BlendClip(Painter& canvas, Color color, F coverage) {
    Image& img = canvas.image();
    const Rect clip = canvas.Clip();
    const int ox = canvas.origin_x(), oy = canvas.origin_y();
    const int x0 = static_cast<int>(clip.x), y0 = static_cast<int>(clip.y);
    const int x1 = x0 + static_cast<int>(clip.w), y1 = y0 + static_cast<int>(clip.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Distances are taken from the pixel's centre, hence the halves.
            const float cov = coverage(Vec2{x + 0.5f, y + 0.5f});
            if (cov > 0) BlendOver(img.At(x - ox, y - oy), color, cov);
        }
}

// The texels of [t0, t1) along one axis and how much of each is covered.
struct Cover {
    // Texel that weights[0] belongs to; meaningless while weights is empty.
    int first = 0;
    std::vector<float> weights;
};

Cover Covered(float t0, float t1, int limit) {
    Cover c;
    const float a = std::max(t0, 0.0f), b = std::min(t1, static_cast<float>(limit));
    // Written as a negation so that a NaN bound also gives an empty cover.
    if (!(b > a)) return c;
    c.first = static_cast<int>(std::floor(a));
    // An end exactly on a texel edge leaves the next texel out: b = 3 gives last = 2.
    const int last = std::min(limit - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int i = c.first; i <= last; ++i)
        c.weights.push_back(std::min(b, i + 1.0f) - std::max(a, static_cast<float>(i)));
    return c;
}

// Floor for a left or top edge, ceiling for a right or bottom one, so pixels only partly under the
// rectangle are visited too.
int Outwards(float v, bool up) {
    return static_cast<int>(up ? std::min(std::ceil(v), 1e6f) : std::max(std::floor(v), -1e6f));
}

}  // namespace

void BlitShrunk(Painter& canvas, const Image& src, Rect dst, Color tint) {
    if (src.Empty() || !(dst.w > 0) || !(dst.h > 0) || tint.a <= 0) return;
    Image& img = canvas.image();
    const Rect clip = canvas.Clip();
    const int ox = canvas.origin_x(), oy = canvas.origin_y();
    const int x0 = std::max(static_cast<int>(clip.x), Outwards(dst.x, false));
    const int y0 = std::max(static_cast<int>(clip.y), Outwards(dst.y, false));
    const int x1 = std::min(static_cast<int>(clip.x + clip.w), Outwards(dst.x + dst.w, true));
    const int y1 = std::min(static_cast<int>(clip.y + clip.h), Outwards(dst.y + dst.h, true));
    // Texels per frame pixel: a picture 100 wide drawn 40 wide gives 2.5.
    const float su = src.width / dst.w, sv = src.height / dst.h;
    // One over the texel area of a whole pixel. A pixel half outside dst gathers half that area,
    // so its alpha halves, which is what smooths the picture's border.
    const float norm = 1.0f / (su * sv);
    constexpr float kInv = 1.0f / 255.0f;
    for (int y = y0; y < y1; ++y) {
        const Cover rows = Covered((y - dst.y) * sv, (y + 1 - dst.y) * sv, src.height);
        for (int x = x0; x < x1; ++x) {
            const Cover cols = Covered((x - dst.x) * su, (x + 1 - dst.x) * su, src.width);
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < rows.weights.size(); ++k) {
                float rr = 0, rg = 0, rb = 0, ra = 0;
                for (size_t j = 0; j < cols.weights.size(); ++j) {
                    const std::uint8_t* p =
                        src.At(cols.first + static_cast<int>(j), rows.first + static_cast<int>(k));
                    // Colour is weighted by alpha as well as area, so clear texels lend none of
                    // their hidden colour.
                    const float t = p[3] * kInv * cols.weights[j];
                    rr += p[0] * t, rg += p[1] * t, rb += p[2] * t, ra += t;
                }
                const float w = rows.weights[k];
                r += rr * w, g += rg * w, b += rb * w, a += ra * w;
            }
            // Also keeps a zero alpha sum out of the division below.
            if (a * norm <= 1e-4f) continue;
            // Undoes the alpha weighting: one opaque red texel beside a clear one still averages
            // to full red, at half alpha.
            const float inv = kInv / a;
            Color c{r * inv, g * inv, b * inv, std::min(a * norm, 1.0f) * tint.a};
            if (tint.r != 1 || tint.g != 1 || tint.b != 1)
                c.r *= tint.r, c.g *= tint.g, c.b *= tint.b;
            BlendOver(img.At(x - ox, y - oy), c, 1.0f);
        }
    }
}

void CompositeSpan(std::uint8_t* d, const std::uint8_t* s, int count) {
    constexpr float kInv = 1.0f / 255.0f;
    for (int i = 0; i < count; ++i, s += 4, d += 4) {
        const std::uint32_t a = s[3];
        if (a == 0) continue;
        // The middle case rounds in integers: 200 at alpha 128 over 100 gives (25600 + 12700 +
        // 127) / 255 = 150. It leaves d[3] alone because an opaque pixel stays opaque.
        if (a == 255) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
        } else if (d[3] == 255) {
            // Rounded (s * a + d * (255 - a)) / 255.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        } else {
            // Here the resulting alpha changes too, so the colours must be weighed against it.
            BlendOver(d, {s[0] * kInv, s[1] * kInv, s[2] * kInv, a * kInv}, 1.0f);
        }
    }
}

void FillVerticalGradient(Painter& canvas, Color top, Color bottom, bool dither) {
    Image& img = canvas.image();
    const Rect clip = canvas.Clip();
    const int ox = canvas.origin_x(), oy = canvas.origin_y();
    const int x0 = static_cast<int>(clip.x), y0 = static_cast<int>(clip.y);
    const int x1 = x0 + static_cast<int>(clip.w), y1 = y0 + static_cast<int>(clip.h);
    const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
    // The last row lands exactly on the bottom colour; a single-row image divides by 1 instead of
    // 0.
    const float span = img.height > 1 ? static_cast<float>(img.height - 1) : 1.0f;
    for (int y = y0; y < y1; ++y) {
        // Counted from the image's top row, so a narrower clip does not shift the colours.
        const float t = (y - oy) / span;
        const Color c{engine::Lerp(top.r, bottom.r, t), engine::Lerp(top.g, bottom.g, t),
                      engine::Lerp(top.b, bottom.b, t), engine::Lerp(top.a, bottom.a, t)};
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* d = img.At(x - ox, y - oy);
            if (!opaque) {
                BlendOver(d, c, 1.0f);
                continue;
            }
            const std::uint32_t key = dither ? dither::Key(x, y) : dither::kNoKey;
            d[0] = dither::Byte(c.r * 255.0f, key);
            d[1] = dither::Byte(c.g * 255.0f, key);
            d[2] = dither::Byte(c.b * 255.0f, key);
            d[3] = 255;
        }
    }
}

void FillRoundRect(Painter& canvas, Rect r, float corner, Color color) {
    if (!(r.w > 0) || !(r.h > 0) || color.a <= 0) return;
    BlendClip(canvas, color, [&](Vec2 p) { return Coverage(RoundRectDistance(p, r, corner)); });
}

// The band lies inside the outline: a second shape, `width` further in, is taken away from the
// first. At width 2, distance -1 gives 1 - 0 = 1 and distance -3 gives 1 - 1 = 0.
void StrokeRoundRect(Painter& canvas, Rect r, float corner, float width, Color color) {
    if (!(r.w > 0) || !(r.h > 0) || !(width > 0) || color.a <= 0) return;
    BlendClip(canvas, color, [&](Vec2 p) {
        const float d = RoundRectDistance(p, r, corner);
        return Coverage(d) - Coverage(d + width);
    });
}

}  // namespace art::reference
