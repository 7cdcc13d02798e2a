#pragma once

#include <cstdint>
#include <vector>

#include "render/raster.h"

namespace art {

// Pixels drawn apart onto a transparent image and packed into runs of rows, so laying them on a
// frame touches only what was drawn. Straight RGBA8, frame coordinates; or, when every pixel that
// shows has one colour (a stroke and its glow), that colour once and an alpha byte a pixel.
struct Layer {
    struct Run {
        int y = 0, x0 = 0, x1 = 0;  // half-open in x
        size_t offset = 0;          // into pixels, in bytes
    };
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> pixels;
    bool alpha_only = false;
    std::uint8_t ink[3] = {0, 0, 0};  // with alpha_only: the red, green and blue of every pixel
    // A few boxes that together hold every run: what a frame must restore after this layer.
    std::vector<Box> damage;

    size_t Bytes() const {
        return pixels.size() + runs.size() * sizeof(Run) + damage.size() * sizeof(Box) +
               sizeof(Layer);
    }
};

// Packs the pixels of `drawn`, whose top left pixel is frame pixel (origin_x, origin_y), that are
// not fully transparent.
Layer PackLayer(const Image& drawn, int origin_x, int origin_y);
// PackLayer in parts: the runs of rows below those already in `layer`, then the damage boxes
// once every row is in. The same layer as packing all the rows at once. Onto an alpha-only layer
// only runs of its ink go: false, the layer unfinished, at the first that is not.
bool AppendRuns(Layer& layer, const Image& drawn, int origin_x, int origin_y);
void FinishLayer(Layer& layer);
// Keeps only the alpha of a layer whose visible pixels share one colour: it lays the same bytes.
void ShrinkToAlpha(Layer& layer);
// The RGBA pixels of `count` pixels of `run` from frame column x.
void ReadRun(const Layer& layer, const Layer::Run& run, int x, int count, std::uint8_t* rgba);

// Source-over of the layer onto the canvas, inside its current clip. On an opaque pixel this
// is the blend of the layer's pixel in integers; elsewhere the same blend as BlendOver.
void CompositeLayer(Painter& canvas, const Layer& layer);
// The same, leaving out the pixels inside `holes` (boxes sorted by y0 whose rows do not
// overlap: a part of the layer that another layer replaces) and those outside `window` (the
// part of the frame being redrawn), when given; onto a canvas of `order` (the layer is RGBA);
// laid `dx`, `dy` whole pixels away from where it was drawn (holes and window are where it is
// laid).
void CompositeLayer(Painter& canvas, const Layer& layer, const std::vector<Layer::Box>* holes,
                    const Layer::Box* window, engine::PixelOrder order = engine::PixelOrder::Rgba,
                    int dx = 0, int dy = 0);

}  // namespace art
