#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"

namespace engine {

// Turns a frame's draw list into pixels: the clear colour, the background stretched over the
// whole image, then every command in order with ClipPush/ClipPop honoured. Every backend that
// shows a frame this way puts out the same pixels.
Image RasterizeDrawList(const DrawList& list);

// Keeps the frame buffer and the stretched background between frames, so a steady stream of
// frames costs only their commands. Same pixels as RasterizeDrawList.
class FrameRasterizer {
  public:
    const Image& Rasterize(const DrawList& list);

  private:
    Image frame_;
    Image base_;  // clear colour with the stretched background on top
    ImagePtr base_background_;
    Color base_clear_{-1, -1, -1, -1};
};

}  // namespace engine
