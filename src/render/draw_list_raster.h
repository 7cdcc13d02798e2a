#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "render/command_diff.h"
#include "render/raster_cache.h"

namespace engine {

// Turns a frame's draw list into pixels: the clear colour, the background stretched over the
// whole image, then every command in order with ClipPush/ClipPop honoured. Every backend that
// shows a frame this way puts out the same pixels.
Image RasterizeDrawList(const DrawList& list);

// Trades the first and third byte of every pixel: RGBA to BGRA and back.
void SwapRedBlue(Image& image);

// Keeps the frame buffer and the stretched background between frames, so a steady stream of
// frames costs only their commands. With layers kept (the default), every command but a clip is
// drawn apart as a layer kept in a bounded cache; a command drawn again exactly as before is
// laid on from it, and only the parts the last frame drew over are restored. Same pixels as
// RasterizeDrawList; without layers, the plain Painter calls, which differ from layers by at
// most a step or two of rounding per channel.
//
// With layers and `only_changed`, a frame is compared with the one before it: when only some
// commands changed
// (the same clips, and the rest equal), only the boxes around what changed are put back and
// drawn again, every command that reaches into them laid on inside them alone; a polyline that
// changed only in its last point damages only around its last segment. changed() then tells a
// backend which parts of the window to update.
//
// With layers, frames may be drawn in BGRA (`order`): the bytes of the RGBA frame with R and B
// swapped, made as the pixels are laid, so a window surface of that order takes them as they
// are. Without layers frames are always RGBA.
class FrameRasterizer {
  public:
    using Box = PixelBox;
    struct Options {
        bool keep_layers = true;
        size_t layer_bytes = art::RasterCache::kDefaultBytes;
        bool only_changed = false;  // redraw only the parts that changed (see above)
        PixelOrder order = PixelOrder::Rgba;
        // The most bytes the copy of the clear colour with the stretched background may take;
        // past it what a frame drew over is painted again from the small picture instead: the
        // same bytes, slower, with no second whole-frame buffer.
        size_t base_bytes = static_cast<size_t>(-1);
        // Without the whole copy, tiles of it painted for small restores are kept up to this
        // many bytes, the least recently used dropped first: a pulse or a moving finger restores
        // the same few parts again and again.
        size_t base_tile_bytes = 0;
    };
    FrameRasterizer() : FrameRasterizer(Options{}) {}
    explicit FrameRasterizer(Options options);

    const Image& Rasterize(const DrawList& list);
    // Asks for frames in `order` from the next one on; returns the order they will come in.
    PixelOrder SetOrder(PixelOrder order);
    // Frames of width x height are drawn into `pixels` (packed rows, in the frame's order, not
    // owned: a window surface) instead of a buffer of its own, from the next one on; null, or a
    // frame of another size, goes back to its own. Each frame assumes the memory still holds
    // the last one, apart from what Touched names; new memory is drawn whole.
    void SetTarget(std::uint8_t* pixels, int width, int height);
    // Part of the last frame drawn over from outside (an overlay): the next frame puts it right.
    void Touched(const Box& box);
    // For the next frame only: when it is drawn in parts, those inside `around` are drawn first
    // and handed to `shown` before the rest is drawn, so a backend can show them at once.
    void DrawFirst(const Box& around, std::function<void(const std::vector<Box>&)> shown);
    PixelOrder order() const { return order_; }
    const art::RasterCache& cache() const { return cache_; }
    // What the last Rasterize changed: the whole frame, a few boxes, or nothing at all.
    const std::vector<Box>& changed() const { return changed_; }

  private:
    void Draw(art::Painter& canvas, const DrawCommand& cmd);
    void Damage(const art::Layer* layer);
    // Puts the base back where the last frame drew, or everywhere when that is not known.
    void Restore();
    // The base inside `box` of the frame: copied from base_, or painted when none is kept.
    void PutBase(const Box& box);
    // The base inside `box` (frame pixels) painted into `image`, which holds the frame's pixels
    // from (ox, oy) on.
    void PaintBase(Image& image, int ox, int oy, const Box& box) const;
    // The kept tile (tx, ty), painted when missing; null when no room can be made for it.
    const Image* BaseTile(int tx, int ty);
    // The boxes to redraw to turn last_ into `list`; false when the whole frame must be drawn.
    bool Diff(const DrawList& list, std::vector<Box>& boxes) const;
    void Redraw(const DrawList& list, const Box& box);
    // A few of the sprites a coming frame may draw made into layers, in the order given.
    void MakeAhead(const std::vector<DrawCommand>& ahead);

    Options options_;
    PixelOrder order_ = PixelOrder::Rgba;
    art::RasterCache cache_;
    Image frame_;
    std::uint8_t* target_ = nullptr;
    int target_w_ = 0, target_h_ = 0;
    std::vector<Box> touched_;
    Image base_;  // clear colour with the stretched background on top, when kept
    int base_w_ = 0, base_h_ = 0;
    std::uint8_t base_clear_px_[4] = {};
    struct Tile {
        Image pixels;
        std::int64_t used = 0;  // the restore that last took it
    };
    std::vector<Tile> tiles_;  // row by row, tiles_x_ to a row; empty pixels when not kept
    int tiles_x_ = 0;
    size_t tile_bytes_ = 0;
    std::int64_t restores_ = 0;
    ImagePtr base_background_;
    Color base_clear_{-1, -1, -1, -1};
    PixelOrder base_order_ = PixelOrder::Rgba;
    bool frame_from_base_ = false;  // frame_ is base_ plus the drawing recorded in damage_
    std::vector<Box> damage_;
    bool in_box_ = false;  // drawing inside one box of the frame (Redraw)
    std::vector<Box> changed_;
    struct First {
        Box around;
        std::function<void(const std::vector<Box>&)> shown;
    };
    std::optional<First> first_;
    DrawList last_;  // the frame in frame_, to compare the next one with
    bool has_last_ = false;
};

}  // namespace engine
