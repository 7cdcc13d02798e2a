#pragma once

#include <vector>

#include "engine/draw_list.h"

namespace engine {

// A part of a frame in pixels (half-open).
struct PixelBox {
    int x0, y0, x1, y1;
};

// The pixels of a w x h frame that the command may touch; false when none.
bool PixelBounds(const DrawCommand& command, int w, int h, PixelBox* out);

// Boxes of a w x h frame that hold every pixel that can differ between drawing `before` and
// drawing `now` over the same base; false when that cannot be told apart from the whole frame
// (a clip came, went or changed). The lists are lined up at the nearest equal commands, so a
// marker that leaves the middle of the list and comes back at its end touches only its own two
// places; a polyline that keeps its first points damages only around the segments after them
// (every pixel takes its nearest segment).
bool ChangedBoxes(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now,
                  int w, int h, std::vector<PixelBox>& boxes);

}  // namespace engine
