#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"

namespace engine {

std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes the PNG through a temporary file and a rename; returns an error message or empty.
std::string WritePng(const std::string& path, const Image& image);

}  // namespace engine
