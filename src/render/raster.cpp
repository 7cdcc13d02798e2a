#include "render/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/dither.h"
#include "render/solid_blend.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

// The small helpers of the pixel loops are marked inline: emcc compiles the size-optimised
// browser build with -fno-inline-functions, which inlines only functions so marked.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Coverage of a pixel whose centre lies `sd` pixels outside an edge (negative: inside).
inline float Coverage(float sd) {
    return Clamp01(0.5f - sd);
}

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 ab, float inv_len_sq) {
    const Vec2 ap = p - a;
    const float t = inv_len_sq > 0 ? Clamp01(Dot(ap, ab) * inv_len_sq) : 0.0f;
    const Vec2 d = ap - ab * t;
    return Dot(d, d);
}

// Signed distances to a rounded box (negative inside) over a box of pixels: what depends on one
// axis is worked out once per column and once per row.
class RoundRectField {
  public:
    RoundRectField(Rect r, float corner, int x0, int x1)
        : r_(r), hx_(r.w * 0.5f), hy_(r.h * 0.5f), x0_(x0) {
        corner_ = std::clamp(corner, 0.0f, std::min(hx_, hy_));
        qx_.resize(static_cast<size_t>(std::max(x1 - x0, 0)));
        for (int x = x0; x < x1; ++x)
            qx_[x - x0] = std::fabs(x + 0.5f - (r_.x + hx_)) - (hx_ - corner_);
    }
    void Row(int y) { qy_ = std::fabs(y + 0.5f - (r_.y + hy_)) - (hy_ - corner_); }
    float At(int x) const {
        const float qx = qx_[x - x0_];
        const float ox = std::max(qx, 0.0f), oy = std::max(qy_, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy_), 0.0f) - corner_;
    }

  private:
    Rect r_;
    float hx_, hy_, corner_ = 0, qy_ = 0;
    int x0_;
    std::vector<float> qx_;
};

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};
static_assert(sizeof(Premul) == 4 * sizeof(float), "loaded as four lanes");

// The two texels and the weight of the second along one axis of a bilinear sample.
struct Taps {
    int i0, i1;
    float t;
};

inline Taps TapsAt(float u, int limit) {
    u -= 0.5f;
    const float f = std::floor(u);
    const int i = static_cast<int>(f);
    return {std::clamp(i, 0, limit - 1), std::clamp(i + 1, 0, limit - 1), u - f};
}

inline Premul BilinearTaps(const Image& src, const Taps& x, const Taps& y) {
    const float tx = x.t, ty = y.t;
    const std::uint8_t* p[4] = {src.At(x.i0, y.i0), src.At(x.i1, y.i0), src.At(x.i0, y.i1),
                                src.At(x.i1, y.i1)};
    const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    constexpr float kInv = 1.0f / 255.0f;
    Premul out;
    if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {  // opaque: no weighting by alpha
        for (int i = 0; i < 4; ++i) {
            out.r += p[i][0] * w[i], out.g += p[i][1] * w[i], out.b += p[i][2] * w[i];
        }
        out.r *= kInv, out.g *= kInv, out.b *= kInv, out.a = 1;
        return out;
    }
    for (int i = 0; i < 4; ++i) {
        const float a = p[i][3] * kInv * w[i];
        out.r += p[i][0] * a, out.g += p[i][1] * a, out.b += p[i][2] * a, out.a += a;
    }
    out.r *= kInv, out.g *= kInv, out.b *= kInv;
    return out;
}

// Bilinear sample in premultiplied space, clamped to the edge; u, v in texel units.
inline Premul Bilinear(const Image& src, float u, float v) {
    return BilinearTaps(src, TapsAt(u, src.width), TapsAt(v, src.height));
}

// Weights of the texels covering [t0, t1) along one axis (texel units), for area averaging.
// The weights of all spans of one blit live in one shared array.
struct Span {
    int first = 0;
    int count = 0;
    int offset = 0;  // into the shared weights
};

Span Footprint(float t0, float t1, int limit, std::vector<float>& weights) {
    Span s;
    s.offset = static_cast<int>(weights.size());
    const float a = std::max(t0, 0.0f), b = std::min(t1, static_cast<float>(limit));
    if (!(b > a)) return s;
    s.first = static_cast<int>(std::floor(a));
    const int last = std::min(limit - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int i = s.first; i <= last; ++i)
        weights.push_back(std::min(b, i + 1.0f) - std::max(a, static_cast<float>(i)));
    s.count = static_cast<int>(weights.size()) - s.offset;
    return s;
}

constexpr float kShrinkInv = 1.0f / 255.0f;

// The premultiplied sum of `count` texels from `p`, each weighted: what one output column of a
// shrink takes from one source row. A clear texel adds exactly zero, so it is passed over.
Premul FootprintSum(const std::uint8_t* p, const float* w, int count) {
#if defined(__SSE2__)
    // Each lane does the scalar arithmetic below in the same order, so the sums are the same
    // bits; the alpha lane multiplies 1 by the weight, which is exact.
    const __m128 inv = _mm_set1_ps(kShrinkInv);
    const __m128 colour = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 one_in_alpha = _mm_set_ps(1, 0, 0, 0);
    const __m128i zero = _mm_setzero_si128();
    __m128 acc = _mm_setzero_ps();
    for (int k = 0; k < count; ++k, p += 4) {
        if (p[3] == 0) continue;
        std::int32_t bits = 0;
        std::memcpy(&bits, p, sizeof bits);
        const __m128i wide =
            _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero), zero);
        const __m128 texel = _mm_cvtepi32_ps(wide);
        const __m128 alpha = _mm_shuffle_ps(texel, texel, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 a = _mm_mul_ps(_mm_mul_ps(alpha, inv), _mm_set1_ps(w[k]));
        const __m128 rgb1 = _mm_or_ps(_mm_and_ps(texel, colour), one_in_alpha);
        acc = _mm_add_ps(acc, _mm_mul_ps(rgb1, a));
    }
    Premul out;
    _mm_storeu_ps(&out.r, acc);
    return out;
#else
    Premul acc;
    for (int k = 0; k < count; ++k, p += 4) {
        if (p[3] == 0) continue;
        const float a = p[3] * kShrinkInv * w[k];
        acc.r += p[0] * a, acc.g += p[1] * a, acc.b += p[2] * a, acc.a += a;
    }
    return acc;
#endif
}

// The sum of `count` premultiplied values `stride` apart, each weighted, in order.
Premul WeightedSum(const Premul* m, int stride, const float* w, int count) {
#if defined(__SSE2__)
    __m128 acc = _mm_setzero_ps();
    for (int k = 0; k < count; ++k, m += stride)
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(&m->r), _mm_set1_ps(w[k])));
    Premul out;
    _mm_storeu_ps(&out.r, acc);
    return out;
#else
    Premul acc;
    for (int k = 0; k < count; ++k, m += stride) {
        acc.r += m->r * w[k], acc.g += m->g * w[k], acc.b += m->b * w[k];
        acc.a += m->a * w[k];
    }
    return acc;
#endif
}

// BlendOver at full coverage. Onto a clear pixel, or with an opaque colour, that is the colour
// itself in bytes, worked out here four channels at once with the same arithmetic as ToByte.
void BlendOverWhole(std::uint8_t* d, Color c) {
#if defined(__SSE2__)
    const float a = Clamp01(c.a);
    if (a > 0.0f && (a >= 1.0f || d[3] == 0)) {
        const __m128 v = _mm_set_ps(c.a, c.b, c.g, c.r);
        const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
        const __m128i i = _mm_cvttps_epi32(
            _mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(i, i), i);
        const std::int32_t px = _mm_cvtsi128_si32(bytes);
        std::memcpy(d, &px, sizeof px);
        return;
    }
#endif
    BlendOver(d, c, 1.0f);
}

}  // namespace

void BlendOver(std::uint8_t* d, Color c, float coverage) {
    const float a = Clamp01(c.a) * Clamp01(coverage);
    if (a <= 0.0f) return;
    if (a >= 1.0f || d[3] == 0) {
        d[0] = ToByte(c.r), d[1] = ToByte(c.g), d[2] = ToByte(c.b), d[3] = ToByte(a);
        return;
    }
    constexpr float kInv = 1.0f / 255.0f;
    if (d[3] == 255) {
        const float k = 1.0f - a;
        d[0] = ToByte(Clamp01(c.r) * a + d[0] * kInv * k);
        d[1] = ToByte(Clamp01(c.g) * a + d[1] * kInv * k);
        d[2] = ToByte(Clamp01(c.b) * a + d[2] * kInv * k);
        return;
    }
    const float da = d[3] * kInv;
    const float k = da * (1.0f - a);
    const float oa = a + k;
    const float inv = 1.0f / oa;
    d[0] = ToByte((Clamp01(c.r) * a + d[0] * kInv * k) * inv);
    d[1] = ToByte((Clamp01(c.g) * a + d[1] * kInv * k) * inv);
    d[2] = ToByte((Clamp01(c.b) * a + d[2] * kInv * k) * inv);
    d[3] = ToByte(oa);
}

Painter::Painter(Image& image) : image_(image) {}
Painter::Painter(Image& image, int origin_x, int origin_y)
    : image_(image), ox_(origin_x), oy_(origin_y) {}

void Painter::PushClip(Rect r) {
    Box b{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
          static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
    const Box cur = clips_.empty() ? Whole() : clips_.back();
    b.x0 = std::max(b.x0, cur.x0), b.y0 = std::max(b.y0, cur.y0);
    b.x1 = std::min(b.x1, cur.x1), b.y1 = std::min(b.y1, cur.y1);
    if (b.x1 < b.x0) b.x1 = b.x0;
    if (b.y1 < b.y0) b.y1 = b.y0;
    clips_.push_back(b);
}

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

Rect Painter::Clip() const {
    const Box b = clips_.empty() ? Whole() : clips_.back();
    return {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
            static_cast<float>(b.y1 - b.y0)};
}

Painter::Box Painter::Bounds(float x0, float y0, float x1, float y1) const {
    Box b = clips_.empty() ? Whole() : clips_.back();
    if (!(x0 <= x1) || !(y0 <= y1)) return {0, 0, 0, 0};  // also rejects NaN
    b.x0 = std::max(b.x0, static_cast<int>(std::max(std::floor(x0), -1e6f)));
    b.y0 = std::max(b.y0, static_cast<int>(std::max(std::floor(y0), -1e6f)));
    b.x1 = std::min(b.x1, static_cast<int>(std::min(std::ceil(x1), 1e6f)));
    b.y1 = std::min(b.y1, static_cast<int>(std::min(std::ceil(y1), 1e6f)));
    if (b.x1 < b.x0) b.x1 = b.x0;
    if (b.y1 < b.y0) b.y1 = b.y0;
    return b;
}

void Painter::BlendPixel(int x, int y, Color color, float coverage) {
    const Box b = clips_.empty() ? Whole() : clips_.back();
    if (x < b.x0 || y < b.y0 || x >= b.x1 || y >= b.y1) return;
    BlendOver(At(x, y), color, coverage);
}

namespace {

// One opaque row of a gradient; the noise only ever picks one of two bytes per channel, so a
// pixel costs a hash and three compares.
void GradientRow(std::uint8_t* d, int x0, int x1, int y, Color c, bool dither) {
    const float v[3] = {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f};
    if (!dither) {
        const std::uint8_t px[4] = {dither::Byte(v[0], dither::kNoKey),
                                    dither::Byte(v[1], dither::kNoKey),
                                    dither::Byte(v[2], dither::kNoKey), 255};
        for (int x = x0; x < x1; ++x, d += 4) std::copy(px, px + 4, d);
        return;
    }
    const dither::Split s[3] = {dither::SplitOf(v[0]), dither::SplitOf(v[1]),
                                dither::SplitOf(v[2])};
    if (!(s[0].two && s[1].two && s[2].two)) {
        for (int x = x0; x < x1; ++x, d += 4) {
            const std::uint32_t k = dither::Key(x, y);
            d[0] = dither::Byte(v[0], k), d[1] = dither::Byte(v[1], k);
            d[2] = dither::Byte(v[2], k), d[3] = 255;
        }
        return;
    }
    if constexpr (std::endian::native == std::endian::little) {
        // Whole pixels at a time: the low bytes with each channel's step added where it falls.
        const std::uint32_t base = s[0].lo | s[1].lo << 8 | s[2].lo << 16 | 0xFF000000u;
        const std::uint32_t step[3] = {std::uint32_t(s[0].hi - s[0].lo),
                                       std::uint32_t(s[1].hi - s[1].lo) << 8,
                                       std::uint32_t(s[2].hi - s[2].lo) << 16};
        for (int x = x0; x < x1; ++x, d += 4) {
            const std::uint32_t k = dither::Key(x, y);
            const std::uint32_t px = base + (k >= s[0].from ? step[0] : 0) +
                                     (k >= s[1].from ? step[1] : 0) +
                                     (k >= s[2].from ? step[2] : 0);
            std::memcpy(d, &px, 4);
        }
        return;
    }
    for (int x = x0; x < x1; ++x, d += 4) {
        const std::uint32_t k = dither::Key(x, y);
        d[0] = k >= s[0].from ? s[0].hi : s[0].lo;
        d[1] = k >= s[1].from ? s[1].hi : s[1].lo;
        d[2] = k >= s[2].from ? s[2].hi : s[2].lo;
        d[3] = 255;
    }
}

}  // namespace

void Painter::FillVerticalGradient(Color top, Color bottom) {
    const Box b =
        Bounds(static_cast<float>(ox_), static_cast<float>(oy_),
               static_cast<float>(ox_ + image_.width), static_cast<float>(oy_ + image_.height));
    if (b.x1 <= b.x0) return;
    const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
    const float span = image_.height > 1 ? static_cast<float>(image_.height - 1) : 1.0f;
    for (int y = b.y0; y < b.y1; ++y) {
        const float t = (y - oy_) / span;
        const Color c{engine::Lerp(top.r, bottom.r, t), engine::Lerp(top.g, bottom.g, t),
                      engine::Lerp(top.b, bottom.b, t), engine::Lerp(top.a, bottom.a, t)};
        if (opaque) {
            // Dithering hides the bands a slow dark gradient shows in 8 bits.
            GradientRow(At(b.x0, y), b.x0, b.x1, y, c, dither_);
            continue;
        }
        for (int x = b.x0; x < b.x1; ++x) BlendOver(At(x, y), c, 1.0f);
    }
}

void Painter::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    DrawPolyline({a, b}, width, color, 0);
}

void Painter::DrawPolyline(const std::vector<Vec2>& points, float width, Color color, float glow) {
    if (points.size() < 2 || !(width > 0) || color.a <= 0) return;
    // Lines thinner than a pixel are drawn one pixel wide and fainter, which reads the same.
    const float alpha_scale = width < 1.0f ? width : 1.0f;
    const float hw = std::max(width, 1.0f) * 0.5f;
    glow = std::max(glow, 0.0f);
    const float reach = hw + glow + 1.0f;

    float minx = points[0].x, maxx = minx, miny = points[0].y, maxy = miny;
    for (const Vec2& p : points) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    const Box box = Bounds(minx - reach, miny - reach, maxx + reach, maxy + reach);
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    if (bw <= 0 || bh <= 0) return;

    // The nearest distance to the whole path per pixel, so joins and overlaps blend once.
    const float far = reach * reach;
    std::vector<float> dist(static_cast<size_t>(bw) * bh, far);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], ab = points[i + 1] - points[i];
        const float len_sq = Dot(ab, ab);
        const float inv_len_sq = len_sq > 1e-12f ? 1.0f / len_sq : 0.0f;
        const int y0 =
            std::max(box.y0, static_cast<int>(std::floor(std::min(a.y, a.y + ab.y) - reach)));
        const int y1 =
            std::min(box.y1, static_cast<int>(std::ceil(std::max(a.y, a.y + ab.y) + reach)));
        for (int y = y0; y < y1; ++y) {
            const float yc = y + 0.5f;
            // The part of the segment within `reach` rows of this one bounds the columns to test.
            float t0 = 0, t1 = 1;
            if (std::fabs(ab.y) > 1e-6f) {
                t0 = Clamp01((yc - reach - a.y) / ab.y);
                t1 = Clamp01((yc + reach - a.y) / ab.y);
            }
            const float xa = a.x + ab.x * t0, xb = a.x + ab.x * t1;
            const int x0 = std::max(box.x0, static_cast<int>(std::floor(std::min(xa, xb) - reach)));
            const int x1 = std::min(box.x1, static_cast<int>(std::ceil(std::max(xa, xb) + reach)));
            float* row = &dist[static_cast<size_t>(y - box.y0) * bw - box.x0];
            for (int x = x0; x < x1; ++x) {
                const float d = SegmentDistanceSq({x + 0.5f, yc}, a, ab, inv_len_sq);
                if (d < row[x]) row[x] = d;
            }
        }
    }

    const float glow_alpha = 0.55f;
    SolidBlend ink(color);
    for (int y = box.y0; y < box.y1; ++y) {
        const float* row = &dist[static_cast<size_t>(y - box.y0) * bw];
        for (int x = box.x0; x < box.x1; ++x) {
            const float dsq = row[x - box.x0];
            if (dsq >= far) continue;
            const float d = std::sqrt(dsq);
            std::uint8_t* px = At(x, y);
            if (glow > 0 && d > hw - 1.0f) {
                const float g = 1.0f - Clamp01((d - hw + 0.5f) / (glow + 0.5f));
                BlendOver(px, color, g * g * glow_alpha);
            }
            const float cov = Coverage(d - hw) * alpha_scale;
            if (cov > 0) ink.Blend(px, cov);
        }
    }
}

void Painter::FillDisc(Vec2 c, float r, Color color) {
    if (!(r > 0) || color.a <= 0) return;
    const Box b = Bounds(c.x - r - 1, c.y - r - 1, c.x + r + 1, c.y + r + 1);
    SolidBlend ink(color);
    for (int y = b.y0; y < b.y1; ++y) {
        const float dy = y + 0.5f - c.y;
        for (int x = b.x0; x < b.x1; ++x) {
            const float dx = x + 0.5f - c.x;
            const float cov = Coverage(std::sqrt(dx * dx + dy * dy) - r);
            if (cov > 0) ink.Blend(At(x, y), cov);
        }
    }
}

void Painter::StrokeRing(Vec2 c, float r, float thickness, Color color) {
    if (!(r > 0) || !(thickness > 0) || color.a <= 0) return;
    const float inner = r - thickness;
    const Box b = Bounds(c.x - r - 1, c.y - r - 1, c.x + r + 1, c.y + r + 1);
    SolidBlend ink(color);
    for (int y = b.y0; y < b.y1; ++y) {
        const float dy = y + 0.5f - c.y;
        for (int x = b.x0; x < b.x1; ++x) {
            const float dx = x + 0.5f - c.x;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float cov = Coverage(d - r) - (inner > 0 ? Coverage(d - inner) : 0.0f);
            if (cov > 0) ink.Blend(At(x, y), cov);
        }
    }
}

void Painter::FillRoundRect(Rect r, float corner, Color color) {
    if (!(r.w > 0) || !(r.h > 0) || color.a <= 0) return;
    const Box b = Bounds(r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1);
    if (b.x1 <= b.x0) return;
    SolidBlend ink(color);
    RoundRectField field(r, corner, b.x0, b.x1);
    for (int y = b.y0; y < b.y1; ++y) {
        field.Row(y);
        std::uint8_t* d = At(b.x0, y);
        for (int x = b.x0; x < b.x1; ++x, d += 4) {
            const float cov = Coverage(field.At(x));
            if (cov > 0) ink.Blend(d, cov);
        }
    }
}

void Painter::StrokeRoundRect(Rect r, float corner, float width, Color color) {
    if (!(r.w > 0) || !(r.h > 0) || !(width > 0) || color.a <= 0) return;
    const Box b = Bounds(r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1);
    if (b.x1 <= b.x0) return;
    SolidBlend ink(color);
    RoundRectField field(r, corner, b.x0, b.x1);
    for (int y = b.y0; y < b.y1; ++y) {
        field.Row(y);
        std::uint8_t* px = At(b.x0, y);
        for (int x = b.x0; x < b.x1; ++x, px += 4) {
            const float d = field.At(x);
            const float cov = Coverage(d) - Coverage(d + width);
            if (cov > 0) ink.Blend(px, cov);
        }
    }
}

void Painter::FillPolygon(const std::vector<Vec2>& points, Color color, FillRule rule) {
    FillPath({points}, color, rule);
}

void Painter::FillPath(const std::vector<std::vector<Vec2>>& contours, Color color, FillRule rule) {
    if (color.a <= 0) return;
    struct Edge {
        Vec2 a, ab;
        float inv_len_sq;
    };
    std::vector<Edge> edges;
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (const auto& pts : contours) {
        if (pts.size() < 3) continue;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            const Vec2 ab = b - a;
            const float len_sq = Dot(ab, ab);
            edges.push_back({a, ab, len_sq > 1e-12f ? 1.0f / len_sq : 0.0f});
            minx = std::min(minx, a.x), maxx = std::max(maxx, a.x);
            miny = std::min(miny, a.y), maxy = std::max(maxy, a.y);
        }
    }
    if (edges.empty()) return;
    const Box b = Bounds(minx - 1, miny - 1, maxx + 1, maxy + 1);
    SolidBlend ink(color);
    for (int y = b.y0; y < b.y1; ++y) {
        const float yc = y + 0.5f;
        for (int x = b.x0; x < b.x1; ++x) {
            const Vec2 p{x + 0.5f, yc};
            int winding = 0;
            float dsq = 1e30f;
            for (const Edge& e : edges) {
                dsq = std::min(dsq, SegmentDistanceSq(p, e.a, e.ab, e.inv_len_sq));
                const float by = e.a.y + e.ab.y;
                if (e.a.y <= yc) {
                    if (by > yc && Cross(e.ab, p - e.a) > 0) ++winding;
                } else if (by <= yc && Cross(e.ab, p - e.a) < 0) {
                    --winding;
                }
            }
            const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
            const float d = std::sqrt(dsq);
            const float cov = Coverage(inside ? -d : d);
            if (cov > 0) ink.Blend(At(x, y), cov);
        }
    }
}

void Painter::BlitScaled(const Image& src, Rect dst, Color tint, float rotation_deg) {
    if (src.Empty() || !(dst.w > 0) || !(dst.h > 0) || tint.a <= 0) return;
    if (rotation_deg == 0 && src.width >= dst.w && src.height >= dst.h) {
        BlitShrunk(src, dst, tint);
        return;
    }
    const Vec2 c = dst.Center();
    const float rad = rotation_deg * kPi / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
    // Bounding box of the rotated rectangle.
    const float ex = std::fabs(cs) * hw + std::fabs(sn) * hh;
    const float ey = std::fabs(sn) * hw + std::fabs(cs) * hh;
    const Box b = Bounds(c.x - ex - 1, c.y - ey - 1, c.x + ex + 1, c.y + ey + 1);

    const float su = src.width / dst.w, sv = src.height / dst.h;  // texels per pixel
    // Shrinking averages several bilinear taps so small sprites do not sparkle.
    const int nu = std::clamp(static_cast<int>(std::ceil(su - 0.01f)), 1, 4);
    const int nv = std::clamp(static_cast<int>(std::ceil(sv - 0.01f)), 1, 4);
    const float inv_taps = 1.0f / (nu * nv);
    const bool identity_tint = tint.r == 1 && tint.g == 1 && tint.b == 1;
    if (rotation_deg == 0 && nu == 1 && nv == 1) {
        BlitUpright(src, b, c, {hw, hh}, {su, sv}, tint);
        return;
    }

    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const float px = x + 0.5f - c.x, py = y + 0.5f - c.y;
            // Screen y points down, so this turns the picture clockwise on screen.
            const float lx = cs * px + sn * py, ly = -sn * px + cs * py;
            const float edge = std::min(hw - std::fabs(lx), hh - std::fabs(ly));
            const float cov = Coverage(-edge);
            if (cov <= 0) continue;
            const float u = (lx + hw) * su, v = (ly + hh) * sv;
            Premul acc;
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    const float du = ((i + 0.5f) / nu - 0.5f) * su;
                    const float dv = ((j + 0.5f) / nv - 0.5f) * sv;
                    const Premul s = Bilinear(src, u + du, v + dv);
                    acc.r += s.r, acc.g += s.g, acc.b += s.b, acc.a += s.a;
                }
            const float a = acc.a * inv_taps;
            if (a <= 1e-5f) continue;
            const float inv = 1.0f / acc.a;
            Color col{acc.r * inv, acc.g * inv, acc.b * inv, a * tint.a};
            if (!identity_tint) col.r *= tint.r, col.g *= tint.g, col.b *= tint.b;
            BlendOver(At(x, y), col, cov);
        }
}

namespace {

// A fully covered, untinted, unfaded pixel of four opaque texels takes the sample as it is: the
// sums of BilinearTaps without the division and the blend.
bool OpaqueTexels(const std::uint8_t* r0, const std::uint8_t* r1, const Taps& col) {
    const std::ptrdiff_t i0 = std::ptrdiff_t{col.i0} * 4 + 3, i1 = std::ptrdiff_t{col.i1} * 4 + 3;
    return (r0[i0] & r0[i1] & r1[i0] & r1[i1]) == 255;
}

#if defined(__SSE2__)
// SSE2 works the three channels in lanes with the very operations, in the very order, of the
// scalar form below, so the bytes are the same; the texels are turned into floats once per
// source row rather than four times per pixel.
struct FloatRow {
    int at = -1;
    bool opaque = false;
    std::vector<float> texels;
};

// Source row `y` as floats, kept in whichever of the two slots does not hold row `other`.
const FloatRow& RowOf(FloatRow (&slots)[2], const Image& src, int y, int other) {
    for (FloatRow& r : slots)
        if (r.at == y) return r;
    FloatRow& r = slots[0].at == other ? slots[1] : slots[0];
    r.texels.resize(static_cast<size_t>(src.width) * 4);
    const std::uint8_t* p = src.At(0, y);
    std::uint8_t alpha = 255;
    for (size_t i = 0; i < r.texels.size(); ++i) r.texels[i] = p[i];
    for (int x = 0; x < src.width; ++x) alpha &= p[x * 4 + 3];
    r.at = y;
    r.opaque = alpha == 255;
    return r;
}

// 1 - t and t of one axis, each in every lane.
struct Weights {
    __m128 w0, w1;
};

// One sample's channels before packing.
__m128i PlainSample(const float* f0, const float* f1, const Taps& col, const Weights& x,
                    const Weights& y) {
    const __m128 p0 = _mm_loadu_ps(f0 + std::ptrdiff_t{col.i0} * 4);
    const __m128 p1 = _mm_loadu_ps(f0 + std::ptrdiff_t{col.i1} * 4);
    const __m128 p2 = _mm_loadu_ps(f1 + std::ptrdiff_t{col.i0} * 4);
    const __m128 p3 = _mm_loadu_ps(f1 + std::ptrdiff_t{col.i1} * 4);
    __m128 v = _mm_mul_ps(p0, _mm_mul_ps(x.w0, y.w0));
    v = _mm_add_ps(v, _mm_mul_ps(p1, _mm_mul_ps(x.w1, y.w0)));
    v = _mm_add_ps(v, _mm_mul_ps(p2, _mm_mul_ps(x.w0, y.w1)));
    v = _mm_add_ps(v, _mm_mul_ps(p3, _mm_mul_ps(x.w1, y.w1)));
    // No clamp: the weights sum to 1 within a few ulps, so a sum is never below 0 and never so
    // far above 1 that clamping would change its byte.
    v = _mm_mul_ps(v, _mm_set1_ps(1.0f / 255.0f));
    v = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(v);
}

void PlainPixel(const float* f0, const float* f1, const Taps& col, const Weights& x,
                const Weights& y, std::uint8_t* d) {
    const __m128i i32 = PlainSample(f0, f1, col, x, y);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(i32, i32), i32);
    const std::uint32_t out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) | 0xFF000000u;
    std::memcpy(d, &out, 4);
}

// Two neighbours packed and stored together.
void PlainPair(const float* f0, const float* f1, const Taps& c0, const Taps& c1, const Weights* x,
               const Weights& y, std::uint8_t* d) {
    const __m128i a = PlainSample(f0, f1, c0, x[0], y);
    const __m128i b = PlainSample(f0, f1, c1, x[1], y);
    const __m128i packed = _mm_packs_epi32(a, b);
    const __m128i bytes = _mm_or_si128(_mm_packus_epi16(packed, packed),
                                       _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), bytes);
}
#else
void PlainPixel(const std::uint8_t* r0, const std::uint8_t* r1, const Taps& col, float ty,
                std::uint8_t* d) {
    const std::uint8_t* p0 = r0 + std::ptrdiff_t{col.i0} * 4;
    const std::uint8_t* p1 = r0 + std::ptrdiff_t{col.i1} * 4;
    const std::uint8_t* p2 = r1 + std::ptrdiff_t{col.i0} * 4;
    const std::uint8_t* p3 = r1 + std::ptrdiff_t{col.i1} * 4;
    const float tx = col.t;
    const float w0 = (1 - tx) * (1 - ty), w1 = tx * (1 - ty);
    const float w2 = (1 - tx) * ty, w3 = tx * ty;
    constexpr float kInv = 1.0f / 255.0f;
    for (int k = 0; k < 3; ++k) {
        float v = 0;
        v += p0[k] * w0, v += p1[k] * w1, v += p2[k] * w2, v += p3[k] * w3;
        d[k] = ToByte(v * kInv);
    }
    d[3] = 255;
}
#endif

}  // namespace

// BlitScaled unrotated with one tap per pixel (enlarging, or shrinking a hair): the same
// arithmetic, with what depends on one axis only worked out once per column and once per row.
void Painter::BlitUpright(const Image& src, Box b, Vec2 c, Vec2 half, Vec2 scale, Color tint) {
    const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    if (bw <= 0 || bh <= 0) return;
    struct Line {
        float edge;  // how far inside the rectangle along this axis
        bool whole;  // covered in full along this axis
        Taps taps;
    };
    // Rotating by zero leaves each coordinate exactly as it was. A pixel is covered in full
    // exactly when it is along both axes: adding 0.5 keeps the order of the two edges.
    auto line = [&](int at, float centre, float h, float s, int limit) {
        const float p = at + 0.5f - centre;
        const float edge = h - std::fabs(p);
        return Line{edge, Coverage(-edge) >= 1.0f, TapsAt((p + h) * s, limit)};
    };
    std::vector<Line> cols(static_cast<size_t>(bw));
    for (int x = b.x0; x < b.x1; ++x) cols[x - b.x0] = line(x, c.x, half.x, scale.x, src.width);
    const bool identity_tint = tint.r == 1 && tint.g == 1 && tint.b == 1;
    const bool plain = identity_tint && tint.a >= 1.0f;
#if defined(__SSE2__)
    std::vector<Weights> col_weights;
    FloatRow float_rows[2];
    // Whole columns form one run: the edge grows towards the middle and shrinks past it.
    size_t run_from = 0, run_to = 0;
    while (run_from < cols.size() && !cols[run_from].whole) ++run_from;
    for (run_to = run_from; run_to < cols.size() && cols[run_to].whole;) ++run_to;
    if (plain) {
        col_weights.resize(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
            col_weights[i] = {_mm_set1_ps(1 - cols[i].taps.t), _mm_set1_ps(cols[i].taps.t)};
    }
#endif
    for (int y = b.y0; y < b.y1; ++y) {
        const Line row = line(y, c.y, half.y, scale.y, src.height);
        const std::uint8_t* r0 = src.At(0, row.taps.i0);
        const std::uint8_t* r1 = src.At(0, row.taps.i1);
        const bool plain_row = plain && row.whole;
        bool opaque_rows = false;  // every texel of both source rows
#if defined(__SSE2__)
        const float *f0 = nullptr, *f1 = nullptr;
        const Weights row_weights{_mm_set1_ps(1 - row.taps.t), _mm_set1_ps(row.taps.t)};
        if (plain_row) {
            const FloatRow& a = RowOf(float_rows, src, row.taps.i0, row.taps.i1);
            const FloatRow& z = RowOf(float_rows, src, row.taps.i1, row.taps.i0);
            f0 = a.texels.data(), f1 = z.texels.data();
            opaque_rows = a.opaque && z.opaque;
        }
#endif
        std::uint8_t* d = At(b.x0, y);
        auto pixels = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                const Line& col = cols[i];
                std::uint8_t* px = d + i * 4;
                if (plain_row && col.whole && (opaque_rows || OpaqueTexels(r0, r1, col.taps))) {
#if defined(__SSE2__)
                    PlainPixel(f0, f1, col.taps, col_weights[i], row_weights, px);
#else
                    PlainPixel(r0, r1, col.taps, row.taps.t, px);
#endif
                    continue;
                }
                const float cov = Coverage(-std::min(col.edge, row.edge));
                if (cov <= 0) continue;
                const Premul s = BilinearTaps(src, col.taps, row.taps);
                if (s.a <= 1e-5f) continue;
                const float inv = 1.0f / s.a;
                Color col_px{s.r * inv, s.g * inv, s.b * inv, s.a * tint.a};
                if (!identity_tint) col_px.r *= tint.r, col_px.g *= tint.g, col_px.b *= tint.b;
                BlendOver(px, col_px, cov);
            }
        };
#if defined(__SSE2__)
        // The run of whole columns over opaque rows needs no look at coverage or texels.
        if (opaque_rows) {
            pixels(0, run_from);
            size_t i = run_from;
            for (; i + 1 < run_to; i += 2)
                PlainPair(f0, f1, cols[i].taps, cols[i + 1].taps, &col_weights[i], row_weights,
                          d + i * 4);
            pixels(i, cols.size());
            continue;
        }
#endif
        pixels(0, cols.size());
    }
}

// Shrinking without rotation: each pixel averages exactly the texels it covers, in two
// separable passes. Sharper and much faster than many bilinear taps, and the partial texels at
// the rectangle's border give its anti-aliased edge.
void Painter::BlitShrunk(const Image& src, Rect dst, Color tint) {
    const Box b = Bounds(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    if (bw <= 0 || bh <= 0) return;
    const float su = src.width / dst.w, sv = src.height / dst.h;
    std::vector<Span> cols(static_cast<size_t>(bw)), rows(static_cast<size_t>(bh));
    std::vector<float> cw, rw;
    cw.reserve(static_cast<size_t>(bw) * (static_cast<size_t>(su) + 2));
    rw.reserve(static_cast<size_t>(bh) * (static_cast<size_t>(sv) + 2));
    for (int x = b.x0; x < b.x1; ++x)
        cols[x - b.x0] = Footprint((x - dst.x) * su, (x + 1 - dst.x) * su, src.width, cw);
    for (int y = b.y0; y < b.y1; ++y)
        rows[y - b.y0] = Footprint((y - dst.y) * sv, (y + 1 - dst.y) * sv, src.height, rw);
    int sy0 = src.height, sy1 = 0;
    for (const Span& r : rows)
        if (r.count > 0) {
            sy0 = std::min(sy0, r.first);
            sy1 = std::max(sy1, r.first + r.count);
        }
    if (sy1 <= sy0) return;

    // Horizontal pass over the source rows in use: premultiplied sums per output column.
    std::vector<Premul> mid(static_cast<size_t>(sy1 - sy0) * bw);
    for (int sy = sy0; sy < sy1; ++sy) {
        Premul* out = &mid[static_cast<size_t>(sy - sy0) * bw];
        for (int i = 0; i < bw; ++i) {
            const Span& c = cols[i];
            out[i] = c.count > 0 ? FootprintSum(src.At(c.first, sy), cw.data() + c.offset, c.count)
                                 : Premul{};
        }
    }
    const float norm = 1.0f / (su * sv);
    const bool identity_tint = tint.r == 1 && tint.g == 1 && tint.b == 1;
    for (int y = b.y0; y < b.y1; ++y) {
        const Span& r = rows[y - b.y0];
        if (r.count == 0) continue;
        const float* w = rw.data() + r.offset;
        const Premul* column = mid.data() + static_cast<size_t>(r.first - sy0) * bw;
        std::uint8_t* d = At(b.x0, y);
        for (int i = 0; i < bw; ++i, d += 4) {
            const Premul acc = WeightedSum(column + i, bw, w, r.count);
            const float a = acc.a * norm;
            if (a <= 1e-4f) continue;
            const float inv = kShrinkInv / acc.a;
            Color col{acc.r * inv, acc.g * inv, acc.b * inv, std::min(a, 1.0f) * tint.a};
            if (!identity_tint) col.r *= tint.r, col.g *= tint.g, col.b *= tint.b;
            BlendOverWhole(d, col);
        }
    }
}

void FillVerticalGradient(Image& img, Color top, Color bottom) {
    Painter(img).FillVerticalGradient(top, bottom);
}
void DrawLine(Image& img, Vec2 a, Vec2 b, float width, Color color) {
    Painter(img).DrawLine(a, b, width, color);
}
void DrawPolyline(Image& img, const std::vector<Vec2>& points, float width, Color color,
                  float glow) {
    Painter(img).DrawPolyline(points, width, color, glow);
}
void FillDisc(Image& img, Vec2 center, float radius, Color color) {
    Painter(img).FillDisc(center, radius, color);
}
void StrokeRing(Image& img, Vec2 center, float radius, float thickness, Color color) {
    Painter(img).StrokeRing(center, radius, thickness, color);
}
void FillRoundRect(Image& img, Rect rect, float corner, Color color) {
    Painter(img).FillRoundRect(rect, corner, color);
}
void StrokeRoundRect(Image& img, Rect rect, float corner, float width, Color color) {
    Painter(img).StrokeRoundRect(rect, corner, width, color);
}
void FillPolygon(Image& img, const std::vector<Vec2>& points, Color color, FillRule rule) {
    Painter(img).FillPolygon(points, color, rule);
}
void FillPath(Image& img, const std::vector<std::vector<Vec2>>& contours, Color color,
              FillRule rule) {
    Painter(img).FillPath(contours, color, rule);
}
void BlitScaled(Image& img, const Image& src, Rect dst, Color tint, float rotation_deg) {
    Painter(img).BlitScaled(src, dst, tint, rotation_deg);
}
void DrawText(Image& img, const std::string& utf8, Rect rect, float px, Color color,
              engine::TextAlign align, bool bold, bool wrap) {
    Painter(img).DrawText(utf8, rect, px, color, align, bold, wrap);
}

}  // namespace art
