/*
 * Helpers for art tests that read one pixel, make a picture of one colour and count the pixels two
 * pictures differ in.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/image.h"

namespace art_test {

// Widened to int, so that gtest prints a failing channel as a number, not as a character.
inline std::array<int, 4> Px(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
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
    // The loops run over the size of `after`, so `before` must be at least as large.
    int n = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (where(x, y) && Px(before, x, y) != Px(after, x, y)) ++n;
    return n;
}

}  // namespace art_test
