#pragma once

#include <cstddef>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "render/raster_cache.h"

namespace engine {

// Turns a frame's draw list into pixels: the clear colour, the background stretched over the
// whole image, then every command in order with ClipPush/ClipPop honoured. Every backend that
// shows a frame this way puts out the same pixels.
Image RasterizeDrawList(const DrawList& list);

// Keeps the frame buffer and the stretched background between frames, so a steady stream of
// frames costs only their commands. With layers kept (the default), every command but a clip is
// drawn apart as a layer kept in a bounded cache; a command drawn again exactly as before is
// laid on from it, and only the parts the last frame drew over are restored. Same pixels as
// RasterizeDrawList; without layers, the plain Painter calls, which differ from layers by at
// most a step or two of rounding per channel.
class FrameRasterizer {
  public:
    struct Options {
        bool keep_layers = true;
        size_t layer_bytes = art::RasterCache::kDefaultBytes;
    };
    FrameRasterizer() : FrameRasterizer(Options{}) {}
    explicit FrameRasterizer(Options options);

    struct Box {
        int x0, y0, x1, y1;  // half-open
    };

    const Image& Rasterize(const DrawList& list);
    const art::RasterCache& cache() const { return cache_; }
    // Where command `index` of the last frame drew, as boxes inside the frame: empty for a clip
    // and for a command that drew nothing. Only known with layers kept.
    std::vector<Box> CommandBoxes(size_t index) const;

  private:
    void Draw(art::Painter& canvas, const DrawCommand& cmd);
    void Damage(const art::Layer* layer);
    // Puts base_ back where the last frame drew, or everywhere when that is not known.
    void Restore();

    Options options_;
    art::RasterCache cache_;
    Image frame_;
    Image base_;  // clear colour with the stretched background on top
    ImagePtr base_background_;
    Color base_clear_{-1, -1, -1, -1};
    bool frame_from_base_ = false;  // frame_ is base_ plus the drawing recorded in damage_
    std::vector<Box> damage_;
    std::vector<size_t> command_damage_;  // per command of the last frame: its first box
};

}  // namespace engine
