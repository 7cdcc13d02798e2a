#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Indices of `depths` far to near (the greatest depth first), equal depths in their given order:
// what a stable sort by depth gives, through the one integer-pair sort the game already has
// (the browser build pays for every sort it instantiates).
std::vector<std::uint32_t> FarToNear(const std::vector<float>& depths);

}  // namespace engine
