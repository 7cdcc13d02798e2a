#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"

namespace engine {

// Turns a frame's draw list into pixels: the clear colour, the background stretched over the
// whole image, then every command in order with ClipPush/ClipPop honoured. Every backend that
// shows a frame this way puts out the same pixels.
Image RasterizeDrawList(const DrawList& list);

// The same into an existing image of the list's size (reused between frames).
void RasterizeDrawList(const DrawList& list, Image& out);

}  // namespace engine
