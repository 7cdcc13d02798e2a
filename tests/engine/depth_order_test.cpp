/*
 * Compares engine::FarToNear with a plain stable sort that serves as the reference. Both turn a
 * list of depths into indices, greatest depth first, with equal depths left in their original
 * order. One test uses small hand-picked lists, the other random lists full of ties.
 */
#include "engine/depth_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

// What the engine drew by before: a stable sort of the indices, greater depth first.
std::vector<std::uint32_t> StableFarToNear(const std::vector<float>& depths) {
    std::vector<std::uint32_t> order(depths.size());
    std::iota(order.begin(), order.end(), 0u);
    // Only a strictly greater depth goes first, so ties compare as equal and stay put: {10, 5, 10,
    // 5, 10, 5} gives 0, 2, 4, 1, 3, 5.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return depths[a] > depths[b]; });
    return order;
}

TEST(DepthOrder, FarToNearAsAStableSortByDepth) {
    const float inf = std::numeric_limits<float>::infinity();
    // The smallest positive float must still sort apart from zero, while -0.0f and 0.0f count as
    // the same depth.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<std::vector<float>> cases = {
        {},
        {3},
        {1, 2, 3},
        {0, 0, 0, 0},
        {-0.0f, 0.0f, -0.0f, 0.0f},  // equal depths: emission order
        {-1, -2, -0.5f, 1, -1, 2, -2},
        {tiny, -tiny, 0, -0.0f, tiny},
        {inf, -inf, 0, inf, -inf, std::numeric_limits<float>::max(),
         std::numeric_limits<float>::lowest()},
        {10, 5, 10, 5, 10, 5},
    };
    for (const auto& depths : cases) {
        SCOPED_TRACE(::testing::PrintToString(depths));
        EXPECT_EQ(engine::FarToNear(depths), StableFarToNear(depths));
    }
}

TEST(DepthOrder, ManyTiesAmongFewDepthsKeepTheirOrder) {
    // A screen's draws share a few depths each: most comparisons are ties.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(-4, 4);
    for (int round = 0; round < 50; ++round) {
        std::vector<float> depths(300);
        // Nine possible values from -1 to 1 for 300 entries put about 33 on each depth.
        for (float& d : depths) d = static_cast<float>(pick(random)) * 0.25f;
        EXPECT_EQ(engine::FarToNear(depths), StableFarToNear(depths)) << "round " << round;
    }
}

}  // namespace
