#include "render/draw_list_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/draw_list_cull.h"
#include "engine/frame_compare.h"
#include "render/box_split.h"
#include "render/command_diff.h"
#include "render/raster.h"

namespace engine {

namespace {

void ClearPixel(Color c, PixelOrder order, std::uint8_t (&px)[4]) {
    if (order == PixelOrder::Bgra) std::swap(c.r, c.b);
    px[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    px[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    px[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    px[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Fills the box with one pixel: one row pixel by pixel, the others copied from it, so block
// copies even where small calls are not inlined (the browser build).
void Fill(Image& img, const PixelBox& b, const std::uint8_t (&px)[4]) {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    const size_t row = static_cast<size_t>(b.x1 - b.x0) * 4;
    std::uint8_t* first = img.At(b.x0, b.y0);
    for (size_t i = 0; i < row; i += 4) std::memcpy(first + i, px, 4);
    for (int y = b.y0 + 1; y < b.y1; ++y) std::memcpy(img.At(b.x0, y), first, row);
}

// Past this share of the frame, copying all of base_ is cheaper than copying parts of it.
constexpr float kRestoreAllShare = 0.6f;
// Past this share of the frame, redrawing the whole frame is cheaper than redrawing boxes.
constexpr float kRedrawAllShare = 0.5f;
// The tiles of the base kept when it is not kept whole: wide, as the stretch works row by row.
constexpr int kTileW = 128, kTileH = 64;
// More boxes than this are merged into one.
constexpr size_t kMostBoxes = 16;
// Drawn-over boxes kept for the next full frame's restore; past this it copies the whole base.
constexpr size_t kMostDamage = 4096;
// Layers made ahead per frame: a breathing marker's frame stays short, and the sprites of a
// press near the last one are ready a few frames after it.
constexpr int kAheadPerFrame = 2;

using Box = FrameRasterizer::Box;

bool IsClip(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::ClipPush || c.kind == DrawCommand::Kind::ClipPop;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void SwapRedBlue(Image& image) {
    std::uint8_t* p = image.Pixels();
    const size_t bytes = image.Empty() ? 0 : static_cast<size_t>(image.width) * image.height * 4;
    for (size_t i = 0; i + 3 < bytes; i += 4) std::swap(p[i], p[i + 2]);
}

FrameRasterizer::FrameRasterizer(Options options) : options_(options), cache_(options.layer_bytes) {
    SetOrder(options.order);
}

PixelOrder FrameRasterizer::SetOrder(PixelOrder order) {
    // Drawn without layers, pixels are blended straight onto the frame, in RGBA.
    order_ = options_.keep_layers ? order : PixelOrder::Rgba;
    cache_.SetCanvasOrder(order_);
    return order_;
}

void FrameRasterizer::SetTarget(std::uint8_t* pixels, int width, int height) {
    // Memory handed back after some time away may have been drawn on, or be new at the same
    // address (a window surface made again).
    if (pixels != target_ || width != target_w_ || height != target_h_) frame_from_base_ = false;
    target_ = pixels;
    target_w_ = width;
    target_h_ = height;
}

void FrameRasterizer::DrawFirst(const Box& around,
                                std::function<void(const std::vector<Box>&)> shown) {
    first_ = First{around, std::move(shown)};
}

void FrameRasterizer::Touched(const Box& box) {
    const Box c{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, frame_.width),
                std::min(box.y1, frame_.height)};
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;
    touched_.push_back(c);
    damage_.push_back(c);
}

void FrameRasterizer::Damage(const art::Layer* layer) {
    // Inside a redrawn box nothing is laid beyond it, and the box itself is recorded: a layer's
    // own boxes would only pile up (each frame of a pulse added scores of them, and past
    // kMostDamage the next frame is drawn whole).
    if (!layer || in_box_) return;
    for (const art::Layer::Box& b : layer->damage) {
        const Box c{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, frame_.width),
                    std::min(b.y1, frame_.height)};
        if (c.x1 > c.x0 && c.y1 > c.y0) damage_.push_back(c);
    }
}

void FrameRasterizer::Draw(art::Painter& canvas, const DrawCommand& cmd) {
    using Kind = DrawCommand::Kind;
    const bool keep = options_.keep_layers;
    cache_.SetKeeping(!cmd.passing);
    switch (cmd.kind) {
        case Kind::Polyline:
            if (keep) {
                Damage(cache_.DrawPolyline(canvas, cmd.points, cmd.width, cmd.color, cmd.glow));
            } else {
                canvas.DrawPolyline(cmd.points, cmd.width, cmd.color, cmd.glow);
            }
            break;
        case Kind::Disc:
            if (keep) {
                Damage(cache_.DrawDisc(canvas, cmd.center, cmd.radius, cmd.ring, cmd.color));
            } else if (cmd.ring > 0) {
                canvas.StrokeRing(cmd.center, cmd.radius, cmd.ring, cmd.color);
            } else {
                canvas.FillDisc(cmd.center, cmd.radius, cmd.color);
            }
            break;
        case Kind::Image:
            if (!cmd.image) break;
            if (keep) {
                Damage(cache_.BlitScaled(canvas, cmd.image, cmd.rect, cmd.color, cmd.rotation));
            } else {
                canvas.BlitScaled(*cmd.image, cmd.rect, cmd.color, cmd.rotation);
            }
            break;
        case Kind::RoundRect:
            if (keep) {
                Damage(cache_.DrawRoundRect(canvas, cmd.rect, cmd.corner, cmd.color,
                                            cmd.outline_width, cmd.outline));
                break;
            }
            canvas.FillRoundRect(cmd.rect, cmd.corner, cmd.color);
            if (cmd.outline_width > 0)
                canvas.StrokeRoundRect(cmd.rect, cmd.corner, cmd.outline_width, cmd.outline);
            break;
        case Kind::Text:
            if (keep) {
                Damage(cache_.DrawText(canvas, cmd.text, cmd.rect, cmd.font_size, cmd.color,
                                       cmd.align, cmd.bold, cmd.wrap));
            } else {
                canvas.DrawText(cmd.text, cmd.rect, cmd.font_size, cmd.color, cmd.align, cmd.bold,
                                cmd.wrap);
            }
            break;
        case Kind::ClipPush:
            canvas.PushClip(cmd.rect);
            break;
        case Kind::ClipPop:
            canvas.PopClip();
            break;
    }
    cache_.SetKeeping(true);
}

void FrameRasterizer::Restore() {
    size_t area = 0;
    for (const Box& b : damage_) area += static_cast<size_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    const size_t whole = static_cast<size_t>(frame_.width) * frame_.height;
    if (!frame_from_base_ || !options_.keep_layers ||
        static_cast<float>(area) > kRestoreAllShare * static_cast<float>(whole)) {
        if (!frame_.outside && !base_.Empty())
            frame_ = base_;
        else
            PutBase({0, 0, frame_.width, frame_.height});
    } else {
        for (const Box& b : damage_) PutBase(b);
    }
    damage_.clear();
    frame_from_base_ = true;
}

bool FrameRasterizer::Diff(const DrawList& list, std::vector<Box>& boxes) const {
    return ChangedBoxes(last_.commands, list.commands, frame_.width, frame_.height, boxes);
}

void FrameRasterizer::MakeAhead(const std::vector<DrawCommand>& ahead) {
    const art::Painter whole(frame_);
    int made = 0;
    for (const DrawCommand& cmd : ahead) {
        bool fresh = false;
        if (cmd.kind == DrawCommand::Kind::Image)
            fresh = cache_.MakeAhead(whole, cmd.image, cmd.rect, cmd.color, cmd.rotation);
        else if (cmd.kind == DrawCommand::Kind::Polyline)
            fresh = cache_.MakeAheadStroke(whole, cmd.points, cmd.width, cmd.color, cmd.glow);
        if (fresh && ++made == kAheadPerFrame) return;
    }
}

void FrameRasterizer::PutBase(const Box& box) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    if (!base_.Empty()) {
        for (int y = box.y0; y < box.y1; ++y)
            std::memcpy(frame_.At(box.x0, y), base_.At(box.x0, y),
                        static_cast<size_t>(box.x1 - box.x0) * 4);
        return;
    }
    const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * (box.y1 - box.y0) * 4;
    if (bytes > options_.base_tile_bytes / 2) {
        PaintBase(frame_, 0, 0, box);  // too large for the tiles to pay
        return;
    }
    ++restores_;
    for (int ty = box.y0 / kTileH; ty <= (box.y1 - 1) / kTileH; ++ty)
        for (int tx = box.x0 / kTileW; tx <= (box.x1 - 1) / kTileW; ++tx) {
            const Box part{std::max(box.x0, tx * kTileW), std::max(box.y0, ty * kTileH),
                           std::min(box.x1, (tx + 1) * kTileW),
                           std::min(box.y1, (ty + 1) * kTileH)};
            const Image* tile = BaseTile(tx, ty);
            if (!tile) {
                PaintBase(frame_, 0, 0, part);
                continue;
            }
            for (int y = part.y0; y < part.y1; ++y)
                std::memcpy(frame_.At(part.x0, y), tile->At(part.x0 - tx * kTileW, y - ty * kTileH),
                            static_cast<size_t>(part.x1 - part.x0) * 4);
        }
}

const Image* FrameRasterizer::BaseTile(int tx, int ty) {
    Tile& tile = tiles_[static_cast<size_t>(ty) * tiles_x_ + tx];
    tile.used = restores_;
    if (!tile.pixels.Empty()) return &tile.pixels;
    const Box area{tx * kTileW, ty * kTileH, std::min(base_w_, (tx + 1) * kTileW),
                   std::min(base_h_, (ty + 1) * kTileH)};
    const size_t bytes = static_cast<size_t>(area.x1 - area.x0) * (area.y1 - area.y0) * 4;
    if (tile_bytes_ + bytes > options_.base_tile_bytes) {
        // Room for a quarter of the bound at once, from the tiles used longest ago; never one
        // this restore still copies from.
        std::vector<Tile*> kept;
        for (Tile& t : tiles_)
            if (!t.pixels.Empty() && t.used != restores_) kept.push_back(&t);
        std::sort(kept.begin(), kept.end(),
                  [](const Tile* a, const Tile* b) { return a->used < b->used; });
        const size_t goal = options_.base_tile_bytes - options_.base_tile_bytes / 4;
        for (Tile* t : kept) {
            if (tile_bytes_ + bytes <= goal) break;
            tile_bytes_ -= t->pixels.rgba.size();
            t->pixels = Image();
        }
        if (tile_bytes_ + bytes > options_.base_tile_bytes) return nullptr;
    }
    tile.pixels = Image(area.x1 - area.x0, area.y1 - area.y0, "base tile");
    PaintBase(tile.pixels, area.x0, area.y0, area);
    tile_bytes_ += bytes;
    return &tile.pixels;
}

void FrameRasterizer::PaintBase(Image& image, int ox, int oy, const Box& box) const {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    const PixelBox part{box.x0 - ox, box.y0 - oy, box.x1 - ox, box.y1 - oy};
    Fill(image, part, base_clear_px_);
    if (!base_background_) return;
    // Each pixel of the stretch depends on its own place only, so a part of it painted alone
    // is the very bytes of the whole.
    art::Painter canvas(image, ox, oy);
    canvas.PushClip({static_cast<float>(box.x0), static_cast<float>(box.y0),
                     static_cast<float>(box.x1 - box.x0), static_cast<float>(box.y1 - box.y0)});
    canvas.BlitScaled(*base_background_,
                      {0, 0, static_cast<float>(base_w_), static_cast<float>(base_h_)},
                      {1, 1, 1, 1});
    // In BGRA the part was painted in the picture's order: the stretch and its blend treat
    // every channel alike, so swapping it now gives the very bytes, with no swapped copy of the
    // picture kept for the run.
    if (order_ != PixelOrder::Bgra) return;
    for (int y = part.y0; y < part.y1; ++y) {
        std::uint8_t* p = image.At(part.x0, y);
        for (int x = part.x0; x < part.x1; ++x, p += 4) std::swap(p[0], p[2]);
    }
}

void FrameRasterizer::Redraw(const DrawList& list, const Box& box) {
    PutBase(box);
    const art::Layer::Box window{box.x0, box.y0, box.x1, box.y1};
    cache_.SetWindow(&window);
    in_box_ = true;
    art::Painter canvas(frame_);
    for (const DrawCommand& cmd : list.commands) {
        Box b{};
        if (IsClip(cmd) || (PixelBounds(cmd, frame_.width, frame_.height, &b) && Overlap(b, box)))
            Draw(canvas, cmd);
    }
    cache_.SetWindow(nullptr);
    in_box_ = false;
    damage_.push_back(box);
}

const Image& FrameRasterizer::Rasterize(const DrawList& list) {
    const int w = std::max(list.width, 0), h = std::max(list.height, 0);
    if (w == 0 || h == 0) {
        first_.reset();
        frame_ = Image();
        frame_from_base_ = false;
        has_last_ = false;
        changed_.clear();
        touched_.clear();
        return frame_;
    }
    std::uint8_t* into = target_w_ == w && target_h_ == h ? target_ : nullptr;
    if (frame_.outside != into || frame_.width != w || frame_.height != h) {
        // Memory that holds no frame of ours: drawn whole, restored from base_ in full.
        // A buffer of its own through the sizing constructor: resize() fills byte by byte
        // where it is not inlined (the browser build), some 100 ms at a phone's size.
        frame_ = into ? Image() : Image(w, h);
        frame_.width = w;
        frame_.height = h;
        frame_.outside = into;
        frame_from_base_ = false;
        touched_.clear();
    }
    if (base_w_ != w || base_h_ != h || base_background_ != list.background ||
        !(base_clear_ == list.clear) || base_order_ != order_) {
        if (base_w_ != w || base_h_ != h) {
            // New layers that no frame has drawn again yet: a frame's worth is plenty.
            cache_.LimitFresh(static_cast<size_t>(w) * h * 4);
        }
        base_w_ = w;
        base_h_ = h;
        base_background_ = list.background;
        base_clear_ = list.clear;
        base_order_ = order_;
        // With a background, PaintBase paints in RGBA and swaps afterwards where need be.
        ClearPixel(list.clear, list.background ? PixelOrder::Rgba : order_, base_clear_px_);
        base_ = Image();
        tiles_.clear();
        tile_bytes_ = 0;
        if (static_cast<size_t>(w) * h * 4 <= options_.base_bytes) {
            base_ = Image(w, h, "frame");
            PaintBase(base_, 0, 0, {0, 0, w, h});
        } else {
            tiles_x_ = (w + kTileW - 1) / kTileW;
            tiles_.resize(static_cast<size_t>(tiles_x_) * ((h + kTileH - 1) / kTileH));
        }
        frame_from_base_ = false;
    }
    // What the frame before said may come, made at the start of this one: the frame that
    // brings new sprites ahead (a press) pays nothing for them.
    if (options_.keep_layers) cache_.GrowPending();
    if (options_.keep_layers && has_last_) MakeAhead(last_.ahead);
    std::vector<Box> boxes;
    const bool whole = !options_.keep_layers || !options_.only_changed || !has_last_ ||
                       !frame_from_base_ || frame_.width != w || frame_.height != h ||
                       !Diff(list, boxes);
    if (!whole) boxes.insert(boxes.end(), touched_.begin(), touched_.end());
    touched_.clear();
    // Boxes that touch are merged, so no pixel is drawn twice; too many become one.
    for (bool merged = true; merged && !whole;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (Overlap(boxes[i], boxes[j]) || boxes.size() > kMostBoxes) {
                    boxes[i] = Union(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    size_t area = 0;
    for (const Box& b : boxes) area += static_cast<size_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    const size_t all = static_cast<size_t>(w) * h;
    if (whole || static_cast<float>(area) > kRedrawAllShare * static_cast<float>(all)) {
        Restore();
        art::Painter canvas(frame_);
        for (const DrawCommand& cmd : list.commands) Draw(canvas, cmd);
        changed_.assign(1, Box{0, 0, w, h});
    } else if (first_) {
        BoxSplit split = SplitAround(boxes, first_->around);
        cache_.SetSparing(true);
        for (const Box& b : split.near) Redraw(list, b);
        cache_.SetSparing(false);
        if (!split.near.empty()) first_->shown(split.near);
        for (const Box& b : split.rest) Redraw(list, b);
        if (damage_.size() > kMostDamage) frame_from_base_ = false;
        changed_ = std::move(split.near);
        changed_.insert(changed_.end(), split.rest.begin(), split.rest.end());
    } else {
        for (const Box& b : boxes) Redraw(list, b);
        if (damage_.size() > kMostDamage) frame_from_base_ = false;
        changed_ = std::move(boxes);
    }
    first_.reset();
    if (options_.keep_layers) {
        cache_.EndFrame();
        last_ = list;
        has_last_ = true;
    }
    return frame_;
}

Image RasterizeDrawList(const DrawList& list) {
    FrameRasterizer raster;
    return raster.Rasterize(list);
}

}  // namespace engine
