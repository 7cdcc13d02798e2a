#pragma once

#include <cstddef>

#include "render/draw_list_raster.h"

namespace app {

// The layers the desktop game keeps: what a drag and a pulsing marker draw again (their frames
// cost the same); at 8 MiB the marker's pictures no longer all fit beside the board's.
inline constexpr std::size_t kGameLayerBytes = std::size_t{10} << 20;
// The copy of the background that frames are restored from is kept up to 1080x1920 (7.9 MiB);
// a larger window paints it again where a frame drew over, which costs a few ms for a whole
// frame but saves a whole-window buffer where buffers are largest. The parts a pulse or a
// finger restores again and again are kept as tiles within kGameBaseTileBytes: a drag at
// 1440x2560 fills any bound with them, while the pulse of a selected dot there restores the
// same tiles every frame: at 512 KiB they no longer all stayed (its idle frame 15 % dearer).
inline constexpr std::size_t kGameBaseBytes = std::size_t{8} << 20;
inline constexpr std::size_t kGameBaseTileBytes = std::size_t{768} << 10;

// How the desktop game turns frames into pixels; the benchmarks use the same.
inline engine::FrameRasterizer::Options GameRasterOptions() {
    return {.layer_bytes = kGameLayerBytes,
            .only_changed = true,
            .base_bytes = kGameBaseBytes,
            .base_tile_bytes = kGameBaseTileBytes};
}

}  // namespace app
