#include "render/opaque_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

namespace {

// The sampling of BlitScaled's upright path along one axis, worked out once per column or row.
struct Tap {
    int i0, i1;  // offsets of the two texels
    float t;     // weight of the second
};

std::vector<Tap> Taps(int out, int in, int stride) {
    const float size = static_cast<float>(out);
    const float half = size * 0.5f;
    const float centre = size * 0.5f;  // the rectangle's centre, 0 + size / 2
    const float scale = in / size;
    std::vector<Tap> taps(static_cast<size_t>(out));
    for (int at = 0; at < out; ++at) {
        const float p = at + 0.5f - centre;
        float u = (p + half) * scale;
        u -= 0.5f;
        const float f = std::floor(u);
        const int i = static_cast<int>(f);
        taps[static_cast<size_t>(at)] = {std::clamp(i, 0, in - 1) * stride,
                                         std::clamp(i + 1, 0, in - 1) * stride, u - f};
    }
    return taps;
}

bool Opaque(const engine::Image& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return false;
    return true;
}

}  // namespace

bool StretchOpaque(const engine::Image& src, engine::Image& dst) {
    if (src.Empty() || dst.Empty()) return false;
    const float w = static_cast<float>(dst.width), h = static_cast<float>(dst.height);
    // BlitScaled's own choice of path: shrinking both ways, or more than one tap, goes elsewhere.
    if (src.width >= w && src.height >= h) return false;
    const float su = src.width / w, sv = src.height / h;
    if (std::ceil(su - 0.01f) > 1 || std::ceil(sv - 0.01f) > 1) return false;
    if (!Opaque(src)) return false;

    // Every pixel centre lies at least half a pixel inside the rectangle, so each is covered
    // whole and takes the sample as it is.
    const std::vector<Tap> cols = Taps(dst.width, src.width, 4);
    const std::vector<Tap> rows = Taps(dst.height, src.height, src.width * 4);
    constexpr float kInv = 1.0f / 255.0f;
    const std::uint8_t* s = src.rgba.data();
    std::uint8_t* d = dst.rgba.data();
    for (const Tap& row : rows) {
        const float ty = row.t;
        const std::uint8_t* r0 = s + row.i0;
        const std::uint8_t* r1 = s + row.i1;
        for (const Tap& col : cols) {
            const float tx = col.t;
            const float w0 = (1 - tx) * (1 - ty), w1 = tx * (1 - ty), w2 = (1 - tx) * ty,
                        w3 = tx * ty;
            const std::uint8_t* p0 = r0 + col.i0;
            const std::uint8_t* p1 = r0 + col.i1;
            const std::uint8_t* p2 = r1 + col.i0;
            const std::uint8_t* p3 = r1 + col.i1;
            for (int k = 0; k < 3; ++k) {
                float v = 0;
                v += p0[k] * w0;
                v += p1[k] * w1;
                v += p2[k] * w2;
                v += p3[k] * w3;
                v *= kInv;
                v = v < 0 ? 0 : (v > 1 ? 1 : v);
                d[k] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
            }
            d[3] = 255;
            d += 4;
        }
    }
    return true;
}

}  // namespace art
