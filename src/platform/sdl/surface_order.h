#pragma once

#include <cstdint>
#include <optional>

#include "engine/image.h"

namespace engine {

// The order whose bytes are those of an SDL pixel format's pixels in memory (an unused fourth
// byte counts as alpha: nothing shows it), or nothing when no order of ours matches; then
// frames must be converted to be shown.
std::optional<PixelOrder> SurfaceByteOrder(std::uint32_t sdl_format);

}  // namespace engine
