#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A zlib stream of `data` made for speed over size: one greedy pass with a single-entry hash
// and the fixed Huffman codes, several times faster than a searching encoder on pictures.
std::vector<std::uint8_t> FastZlibCompress(const std::uint8_t* data, size_t size);

}  // namespace engine
