/*
 * Reads, compares and builds pixels for tests that look at rendered images. Channels are handled
 * as ints from 0 to 255, and engine colours are converted to that scale before Near compares them.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/image.h"
#include "engine/math.h"

namespace test {

using Rgba = std::array<int, 4>;
using Rgb3 = std::array<int, 3>;

// Coordinates go to At as they are; only the overload taking a screen point clamps.
inline Rgba Px(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline Rgb3 Rgb(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

// The pixel under a screen point, clamped into the image.
inline Rgb3 Rgb(const engine::Image& img, engine::Vec2 p) {
    // The fraction is cut off before clamping: in an image 720 wide, x = 719.9 gives column 719,
    // and so does 725.
    return Rgb(img, std::clamp(static_cast<int>(p.x), 0, img.width - 1),
               std::clamp(static_cast<int>(p.y), 0, img.height - 1));
}

// Rounds to the nearest step, so 0.5 becomes 128.
inline Rgb3 Rgb(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// Every channel within `tolerance` of the other's.
inline bool Near(const Rgb3& got, const Rgb3& want, int tolerance) {
    // The tolerance is inclusive and applies to each channel alone, not to their sum.
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance) return false;
    return true;
}
inline bool Near(const Rgb3& got, engine::Color want, int tolerance) {
    return Near(got, Rgb(want), tolerance);
}

inline std::string Show(const Rgb3& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
           ")";
}

inline engine::Image Filled(int w, int h, std::array<std::uint8_t, 4> c) {
    engine::Image img(w, h);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) img.rgba[i + k] = c[k];
    return img;
}

// Pixels where `after` differs from `before`, among those for which `where(x, y)` holds.
inline int ChangedWhere(const engine::Image& before, const engine::Image& after,
                        const std::function<bool(int, int)>& where) {
    // Walks the size of after, so before must be at least as large. Alpha counts as a difference
    // too.
    int n = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (where(x, y) && Px(before, x, y) != Px(after, x, y)) ++n;
    return n;
}

}  // namespace test
