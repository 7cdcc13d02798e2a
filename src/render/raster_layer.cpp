#include "render/raster_layer.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace art {

namespace {

// Transparent gaps shorter than this stay inside a run: fewer runs cost less than the gap.
constexpr int kMergeGap = 8;
// Rows per damage box: small enough to follow a diagonal line, large enough to stay few.
constexpr int kDamageBand = 16;
// Runs of one band closer than this share a damage box.
constexpr int kDamageGap = 32;

// Rounded x / 255 for x in [0, 255 * 255].
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Whether every visible pixel of the RGBA `p` has the layer's ink.
bool HasInk(const Layer& layer, const std::uint8_t* p, int count) {
    for (int i = 0; i < count; ++i, p += 4)
        if (p[3] != 0 && (p[0] != layer.ink[0] || p[1] != layer.ink[1] || p[2] != layer.ink[2]))
            return false;
    return true;
}

}  // namespace

void ReadRun(const Layer& layer, const Layer::Run& run, int x, int count, std::uint8_t* rgba) {
    const size_t at = static_cast<size_t>(x - run.x0);
    if (!layer.alpha_only) {
        std::memcpy(rgba, layer.pixels.data() + run.offset + at * 4,
                    static_cast<size_t>(count) * 4);
        return;
    }
    const std::uint8_t* a = layer.pixels.data() + run.offset + at;
    for (int i = 0; i < count; ++i, rgba += 4)
        rgba[0] = layer.ink[0], rgba[1] = layer.ink[1], rgba[2] = layer.ink[2], rgba[3] = a[i];
}

void ShrinkToAlpha(Layer& layer) {
    if (layer.alpha_only || layer.pixels.empty()) return;
    const std::vector<std::uint8_t>& p = layer.pixels;
    size_t first = 3;
    while (first < p.size() && p[first] == 0) first += 4;
    if (first >= p.size()) return;
    std::memcpy(layer.ink, &p[first - 3], 3);
    if (!HasInk(layer, p.data(), static_cast<int>(p.size() / 4))) return;
    std::vector<std::uint8_t> alpha(p.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = p[i * 4 + 3];
    for (Layer::Run& run : layer.runs) run.offset /= 4;
    layer.pixels.swap(alpha);
    layer.alpha_only = true;
}

bool AppendRuns(Layer& layer, const Image& drawn, int origin_x, int origin_y) {
    for (int y = 0; y < drawn.height; ++y) {
        const std::uint8_t* row = drawn.At(0, y);
        const int fy = y + origin_y;
        int x = 0;
        while (x < drawn.width) {
            while (x < drawn.width && row[x * 4 + 3] == 0) ++x;
            if (x == drawn.width) break;
            const int start = x;
            int end = x;  // one past the last visible pixel seen
            while (x < drawn.width) {
                if (row[x * 4 + 3] != 0) {
                    end = ++x;
                } else if (x - end < kMergeGap) {
                    ++x;
                } else {
                    break;
                }
            }
            if (layer.alpha_only &&
                !HasInk(layer, row + static_cast<std::ptrdiff_t>(start) * 4, end - start))
                return false;
            layer.runs.push_back({fy, start + origin_x, end + origin_x, layer.pixels.size()});
            if (layer.alpha_only) {
                for (int i = start; i < end; ++i) layer.pixels.push_back(row[i * 4 + 3]);
            } else {
                layer.pixels.insert(layer.pixels.end(), row + start * 4, row + end * 4);
            }
            x = end;
        }
    }
    return true;
}

void FinishLayer(Layer& layer) {
    // The runs of the current band of rows, as x intervals, merged into damage boxes when the
    // band ends; runs far apart in x stay apart so a diagonal line damages little.
    std::vector<std::pair<int, int>> spans;
    int band_y0 = 0, band_y1 = 0;
    auto close_band = [&] {
        if (spans.empty()) return;
        std::sort(spans.begin(), spans.end());
        Layer::Box box{spans[0].first, band_y0, spans[0].second, band_y1};
        for (const auto& [x0, x1] : spans) {
            if (x0 > box.x1 + kDamageGap) {
                layer.damage.push_back(box);
                box.x0 = x0;
            }
            box.x1 = std::max(box.x1, x1);
        }
        layer.damage.push_back(box);
        spans.clear();
    };
    layer.damage.clear();
    for (const Layer::Run& run : layer.runs) {
        if (!spans.empty() && run.y >= band_y0 + kDamageBand) close_band();
        if (spans.empty()) band_y0 = run.y;
        band_y1 = run.y + 1;
        spans.emplace_back(run.x0, run.x1);
    }
    close_band();
    layer.pixels.shrink_to_fit();
    layer.runs.shrink_to_fit();
    layer.damage.shrink_to_fit();
}

Layer PackLayer(const Image& drawn, int origin_x, int origin_y) {
    Layer layer;
    AppendRuns(layer, drawn, origin_x, origin_y);
    FinishLayer(layer);
    return layer;
}

namespace {

// Layers hold RGBA; onto a BGRA canvas red and blue trade places as they are laid, the same
// arithmetic on each channel, so the bytes are those of the RGBA frame with R and B swapped.
template <bool Swap>
void CompositePixels(std::uint8_t* d, const std::uint8_t* s, int count) {
    constexpr int R = Swap ? 2 : 0, B = Swap ? 0 : 2;
    constexpr float kInv = 1.0f / 255.0f;
    for (int i = 0; i < count; ++i, s += 4, d += 4) {
        const std::uint32_t a = s[3];
        if (a == 0) continue;
        if (a == 255) {
            d[0] = s[R], d[1] = s[1], d[2] = s[B], d[3] = 255;
        } else if (d[3] == 255) {
            const std::uint32_t k = 255 - a;
            d[0] = static_cast<std::uint8_t>(Div255(s[R] * a + d[0] * k));
            d[1] = static_cast<std::uint8_t>(Div255(s[1] * a + d[1] * k));
            d[2] = static_cast<std::uint8_t>(Div255(s[B] * a + d[2] * k));
        } else {
            BlendOver(d, {s[R] * kInv, s[1] * kInv, s[B] * kInv, a * kInv}, 1.0f);
        }
    }
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel, blended as CompositePixels does onto an opaque one.
__m128i BlendWide(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                          _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, k));
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four pixels with red and blue traded.
__m128i SwapRedBlue(__m128i v) {
    const __m128i kept = _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(0xFF00FF00u)));
    const __m128i low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(kept, _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                           _mm_slli_epi32(_mm_and_si128(v, low), 16)));
}
#endif

// Four pixels at a time where each is clear, opaque or lands on an opaque pixel: the integer
// blend then gives every case's bytes (a clear pixel blends to the frame's own).
template <bool Swap>
void CompositeSpan(std::uint8_t* d, const std::uint8_t* s, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4, s += 16, d += 16) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        if constexpr (Swap) sv = SwapRedBlue(sv);
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i sa = _mm_and_si128(sv, alpha), da = _mm_and_si128(dv, alpha);
        const __m128i clear = _mm_cmpeq_epi32(sa, zero);
        const __m128i opaque = _mm_cmpeq_epi32(sa, alpha);
        const __m128i onto_opaque = _mm_cmpeq_epi32(da, alpha);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(clear, opaque), onto_opaque)) != 0xFFFF) {
            CompositePixels<Swap>(d, s, 4);
            continue;
        }
        const __m128i lo = BlendWide(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = BlendWide(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        // Wherever the layer shows, the result is opaque.
        const __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_andnot_si128(clear, alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
    }
#endif
    CompositePixels<Swap>(d, s, count - i);
}

void Composite(Painter& canvas, const Layer& layer, const std::vector<Layer::Box>* holes,
               const Layer::Box* window, engine::PixelOrder order, int dx, int dy) {
    const Rect clip = canvas.Clip();
    int cx0 = static_cast<int>(clip.x), cy0 = static_cast<int>(clip.y);
    int cx1 = cx0 + static_cast<int>(clip.w), cy1 = cy0 + static_cast<int>(clip.h);
    if (window) {
        cx0 = std::max(cx0, window->x0), cy0 = std::max(cy0, window->y0);
        cx1 = std::min(cx1, window->x1), cy1 = std::min(cy1, window->y1);
    }
    Image& img = canvas.image();
    const int ox = canvas.origin_x() - dx, oy = canvas.origin_y() - dy;
    // From here on in the layer's own pixels: the frame's clip and holes moved by -dx, -dy.
    cx0 -= dx, cx1 -= dx, cy0 -= dy, cy1 -= dy;
    size_t hole = 0;
    const auto span =
        order == engine::PixelOrder::Bgra ? &CompositeSpan<true> : &CompositeSpan<false>;
    auto lay = [&](const Layer::Run& run, int x0, int x1) {
        if (x1 <= x0) return;
        if (!layer.alpha_only) {
            span(img.At(x0 - ox, run.y - oy),
                 layer.pixels.data() + run.offset + static_cast<size_t>(x0 - run.x0) * 4, x1 - x0);
            return;
        }
        // Widened to RGBA a piece at a time: the very pixels the layer held before it shrank.
        constexpr int kPiece = 64;
        std::uint8_t rgba[kPiece * 4];
        for (int x = x0; x < x1; x += kPiece) {
            const int count = std::min(kPiece, x1 - x);
            ReadRun(layer, run, x, count, rgba);
            span(img.At(x - ox, run.y - oy), rgba, count);
        }
    };
    // Runs go row by row from the top: only those of the clip's rows are visited.
    const auto first = std::partition_point(layer.runs.begin(), layer.runs.end(),
                                            [&](const Layer::Run& r) { return r.y < cy0; });
    for (auto it = first; it != layer.runs.end() && it->y < cy1; ++it) {
        const Layer::Run& run = *it;
        const int x0 = std::max(run.x0, cx0), x1 = std::min(run.x1, cx1);
        if (x1 <= x0) continue;
        if (holes) {
            // Runs come row by row from the top, so the holes are walked once.
            while (hole < holes->size() && (*holes)[hole].y1 - dy <= run.y) ++hole;
            if (hole < holes->size() && (*holes)[hole].y0 - dy <= run.y) {
                const Layer::Box& h = (*holes)[hole];
                lay(run, x0, std::min(x1, h.x0 - dx));
                lay(run, std::max(x0, h.x1 - dx), x1);
                continue;
            }
        }
        lay(run, x0, x1);
    }
}

}  // namespace

void CompositeLayer(Painter& canvas, const Layer& layer) {
    Composite(canvas, layer, nullptr, nullptr, engine::PixelOrder::Rgba, 0, 0);
}

void CompositeLayer(Painter& canvas, const Layer& layer, const std::vector<Layer::Box>* holes,
                    const Layer::Box* window, engine::PixelOrder order, int dx, int dy) {
    Composite(canvas, layer, holes, window, order, dx, dy);
}

}  // namespace art
