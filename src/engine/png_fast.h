#pragma once

#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace engine {

// A PNG of `image` made quickly, at the cost of a larger file: for pictures written by tools,
// where waiting matters more than the bytes. Empty for an empty image.
std::vector<std::uint8_t> EncodePngFast(const Image& image);

}  // namespace engine
