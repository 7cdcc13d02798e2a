// A press's changed boxes are drawn and shown in two goes: the part near the finger first. Both
// together must cover every changed pixel as often as the boxes did, the first only pixels near
// the press.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/box_split.h"

namespace {

using engine::PixelBox;

constexpr int kW = 120, kH = 90;

// How many boxes cover each pixel of a kW x kH frame; boxes may reach past its edges.
std::vector<int> Coverage(const std::vector<PixelBox>& boxes, bool* outside) {
    std::vector<int> count(static_cast<size_t>(kW) * kH, 0);
    for (const PixelBox& b : boxes)
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                if (x < 0 || y < 0 || x >= kW || y >= kH) {
                    *outside = true;
                    continue;
                }
                ++count[y * kW + x];
            }
    return count;
}

TEST(BoxSplit, CoversEachChangedPixelAsBeforeAndPutsThoseNearThePressFirst) {
    struct Case {
        std::string name;
        std::vector<PixelBox> boxes;
        int x, y, half;
    };
    const Case cases[] = {
        {"press inside a large box", {{10, 10, 110, 80}}, 50, 40, 8},
        {"square over a box's corner", {{30, 30, 70, 60}}, 28, 62, 6},
        {"square across a thin band", {{0, 44, 120, 47}}, 60, 45, 10},
        {"box wholly inside the square", {{40, 40, 44, 43}}, 42, 41, 16},
        {"press far from every box", {{0, 0, 20, 20}, {100, 70, 120, 90}}, 60, 45, 5},
        {"several boxes, two near",
         {{0, 0, 50, 30}, {52, 20, 90, 40}, {0, 60, 120, 90}},
         51,
         28,
         7},
        {"square past the frame's corner", {{0, 0, 30, 25}}, 1, 2, 12},
        {"empty boxes among them", {{5, 5, 5, 40}, {20, 20, 60, 50}, {8, 9, 30, 9}}, 25, 30, 4},
        {"no size of square", {{10, 10, 40, 40}}, 20, 20, 0},
        {"boxes that overlap", {{10, 10, 50, 50}, {30, 30, 70, 70}}, 40, 40, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::BoxSplit split =
            engine::SplitAround(c.boxes, {c.x - c.half, c.y - c.half, c.x + c.half, c.y + c.half});
        bool outside = false;
        const std::vector<int> want = Coverage(c.boxes, &outside);
        std::vector<PixelBox> both = split.near;
        both.insert(both.end(), split.rest.begin(), split.rest.end());
        bool past = false;
        EXPECT_EQ(Coverage(both, &past), want);
        EXPECT_FALSE(past);
        const std::vector<int> near = Coverage(split.near, &past);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool close =
                    x >= c.x - c.half && x < c.x + c.half && y >= c.y - c.half && y < c.y + c.half;
                // Every changed pixel within the square goes first, and none beyond it.
                ASSERT_EQ(near[y * kW + x], close ? want[y * kW + x] : 0)
                    << "pixel " << x << "," << y;
            }
        for (const PixelBox& b : both) EXPECT_TRUE(b.x1 > b.x0 && b.y1 > b.y0);
    }
}

}  // namespace
