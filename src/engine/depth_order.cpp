#include "engine/depth_order.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// An integer that orders as the float does: -0 and +0 are one depth, as they compare equal.
std::int32_t OrderedBits(float depth) {
    depth += 0.0f;
    std::int32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);
    return bits < 0 ? bits ^ 0x7fffffff : bits;
}

}  // namespace

std::vector<std::uint32_t> FarToNear(const std::vector<float>& depths) {
    std::vector<std::pair<int, int>> keys(depths.size());
    for (size_t i = 0; i < depths.size(); ++i)
        keys[i] = {~OrderedBits(depths[i]), static_cast<int>(i)};
    std::sort(keys.begin(), keys.end());
    std::vector<std::uint32_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<std::uint32_t>(keys[i].second);
    return order;
}

}  // namespace engine
