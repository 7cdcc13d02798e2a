#include "render/raster_reference.h"

#include <algorithm>
#include <cmath>

#include "render/dither.h"

namespace art::reference {

namespace {

float Coverage(float sd) {
    return std::clamp(0.5f - sd, 0.0f, 1.0f);
}

float RoundRectDistance(Vec2 p, Rect r, float corner) {
    const float hx = r.w * 0.5f, hy = r.h * 0.5f;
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
            const float cov = coverage(Vec2{x + 0.5f, y + 0.5f});
            if (cov > 0) BlendOver(img.At(x - ox, y - oy), color, cov);
        }
}

}  // namespace

void FillVerticalGradient(Painter& canvas, Color top, Color bottom, bool dither) {
    Image& img = canvas.image();
    const Rect clip = canvas.Clip();
    const int ox = canvas.origin_x(), oy = canvas.origin_y();
    const int x0 = static_cast<int>(clip.x), y0 = static_cast<int>(clip.y);
    const int x1 = x0 + static_cast<int>(clip.w), y1 = y0 + static_cast<int>(clip.h);
    const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
    const float span = img.height > 1 ? static_cast<float>(img.height - 1) : 1.0f;
    for (int y = y0; y < y1; ++y) {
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

void StrokeRoundRect(Painter& canvas, Rect r, float corner, float width, Color color) {
    if (!(r.w > 0) || !(r.h > 0) || !(width > 0) || color.a <= 0) return;
    BlendClip(canvas, color, [&](Vec2 p) {
        const float d = RoundRectDistance(p, r, corner);
        return Coverage(d) - Coverage(d + width);
    });
}

}  // namespace art::reference
