#pragma once

#include <cstddef>

#include "render/draw_list_raster.h"

namespace app {

// The layers the desktop game keeps: a drag at 1440x2560 keeps about 20 MiB of them, so this
// bound leaves it room while holding the whole game well below the rasteriser's default.
inline constexpr std::size_t kGameLayerBytes = std::size_t{24} << 20;

// How the desktop game turns frames into pixels; the benchmarks use the same.
inline engine::FrameRasterizer::Options GameRasterOptions() {
    return {.layer_bytes = kGameLayerBytes, .only_changed = true};
}

}  // namespace app
