#pragma once

#include <algorithm>
#include <cstdint>

// The dither of a vertical gradient, shared by the fast fill and the per-pixel form it is held to.
namespace art::dither {

// A cheap hash of the pixel, 0..65535; unlike an ordered pattern it leaves no moire when scaled.
inline std::uint32_t Key(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h & 0xFFFF;
}

inline constexpr std::uint32_t kNoKey = 65536;

// The byte of a channel worth `v255` (0..255) at noise key `key`; kNoKey means no dither.
inline std::uint8_t Byte(float v255, std::uint32_t key) {
    const float n = key == kNoKey ? 0.0f : key / 65535.0f - 0.5f;
    return static_cast<std::uint8_t>(std::clamp(v255 + n + 0.5f, 0.0f, 255.0f));
}

// The noise spans one unit, so a channel takes at most two neighbouring bytes along a row:
// `lo` below the key `from`, `hi` from it on. Byte() rises with the key, so the smallest key
// that gives `hi` splits the two exactly. Rounding could in theory make three bytes of one
// row; then `two` is false and the caller works each pixel out.
struct Split {
    std::uint8_t lo = 0, hi = 0;
    std::uint32_t from = kNoKey;  // kNoKey: the row is all `lo`
    bool two = true;
};

inline Split SplitOf(float v255) {
    Split s{Byte(v255, 0), Byte(v255, 65535), kNoKey, true};
    if (s.lo == s.hi) return s;
    if (s.hi != s.lo + 1) {
        s.two = false;
        return s;
    }
    std::uint32_t below = 0, at = 65535;  // Byte(below) == lo, Byte(at) == hi
    while (at - below > 1) {
        const std::uint32_t mid = (below + at) / 2;
        (Byte(v255, mid) == s.hi ? at : below) = mid;
    }
    s.from = at;
    return s;
}

}  // namespace art::dither
