#pragma once

#include <cstdint>
#include <memory>

#include "engine/image.h"

namespace test {

// A shaded disc whose colours change across it, fading to its edge: a sprite like the game's
// dots, whose every layer pixel differs from its neighbours.
inline engine::ImagePtr ShadedBall(int size, std::uint8_t green) {
    auto img = std::make_shared<engine::Image>(size, size, "ball");
    const int c = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = img->At(x, y);
            const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
            p[0] = static_cast<std::uint8_t>(3 * x), p[1] = green,
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = d2 < c * c ? static_cast<std::uint8_t>(255 - d2 * 200 / (c * c)) : 0;
        }
    return img;
}

}  // namespace test
