#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "render/draw_list_raster.h"

namespace engine {

using PixelBox = FrameRasterizer::Box;
// Where each command of a frame drew, by command index.
using CommandBoxes = std::vector<std::vector<PixelBox>>;

// Finds the part of a frame that differs from the one before, so only that much is uploaded
// to the page. Commands are compared in order: the runs that match at the front and at the
// back of both lists drew the same pixels, and everything the other commands drew, before or
// now, is what changed. A change of size, clear colour, background or clip redraws it all.
class FrameDamage {
  public:
    // The boxes to upload for `frame` (none when nothing changed); remembers the frame.
    std::vector<PixelBox> Update(const DrawList& frame, CommandBoxes boxes);
    void Forget() { has_last_ = false; }

  private:
    DrawList last_;
    CommandBoxes last_boxes_;
    bool has_last_ = false;
};

}  // namespace engine
