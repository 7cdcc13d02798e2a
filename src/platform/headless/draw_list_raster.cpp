/*
 * Draws a frame's commands into an image in memory. FrameRasterizer holds two images: base_, with
 * the clear colour and background, is rebuilt only when the size, background or clear colour
 * changes, and frame_ starts each call as a copy of it and takes the commands in list order.
 */
#include "platform/headless/draw_list_raster.h"

#include <algorithm>

#include "art/raster.h"

namespace engine {

namespace {

// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128, and clamping first keeps the value
// within 0 to 255.
void Clear(Image& img, Color c) {
    const std::uint8_t px[4] = {
        static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f),
        static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f),
        static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f),
        static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f)};
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) std::copy(px, px + 4, &img.rgba[i]);
}

void Draw(art::Canvas& canvas, const DrawCommand& cmd) {
    using Kind = DrawCommand::Kind;
    switch (cmd.kind) {
        case Kind::Polyline:
            canvas.DrawPolyline(cmd.points, cmd.width, cmd.color, cmd.glow);
            break;
        case Kind::Disc:
            // A ring above zero is the stroke's width; otherwise the disc is filled.
            if (cmd.ring > 0)
                canvas.StrokeRing(cmd.center, cmd.radius, cmd.ring, cmd.color);
            else
                canvas.FillDisc(cmd.center, cmd.radius, cmd.color);
            break;
        case Kind::Image:
            if (cmd.image) canvas.BlitScaled(*cmd.image, cmd.rect, cmd.color, cmd.rotation);
            break;
        case Kind::RoundRect:
            canvas.FillRoundRect(cmd.rect, cmd.corner, cmd.color);
            if (cmd.outline_width > 0)
                canvas.StrokeRoundRect(cmd.rect, cmd.corner, cmd.outline_width, cmd.outline);
            break;
        case Kind::Text:
            canvas.DrawText(cmd.text, cmd.rect, cmd.font_size, cmd.color, cmd.align, cmd.bold,
                            cmd.wrap);
            break;
        case Kind::ClipPush:
            canvas.PushClip(cmd.rect);
            break;
        case Kind::ClipPop:
            canvas.PopClip();
            break;
    }
}

}  // namespace

// The result refers to frame_, so the next call overwrites it; copy it to keep it longer.
const Image& FrameRasterizer::Rasterize(const DrawList& list) {
    const int w = std::max(list.width, 0), h = std::max(list.height, 0);
    if (w == 0 || h == 0) {
        frame_ = Image();
        return frame_;
    }
    // The background is compared as a pointer, not by its pixels, so changing an image in place
    // does not rebuild base_.
    if (base_.width != w || base_.height != h || base_background_ != list.background ||
        !(base_clear_ == list.clear)) {
        base_ = Image(w, h, "frame");
        Clear(base_, list.clear);
        if (list.background) {
            art::Canvas canvas(base_);
            canvas.BlitScaled(*list.background,
                              {0, 0, static_cast<float>(w), static_cast<float>(h)}, {1, 1, 1, 1});
        }
        base_background_ = list.background;
        base_clear_ = list.clear;
    }
    frame_ = base_;
    art::Canvas canvas(frame_);
    for (const DrawCommand& cmd : list.commands) Draw(canvas, cmd);
    return frame_;
}

Image RasterizeDrawList(const DrawList& list) {
    FrameRasterizer raster;
    // Rasterize returns a reference into the local rasterizer, so returning by value copies the
    // image before that is destroyed.
    return raster.Rasterize(list);
}

}  // namespace engine
