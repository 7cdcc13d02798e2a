#pragma once

#include <vector>

#include "render/command_diff.h"

namespace engine {

// Boxes cut in two sets that together cover exactly their pixels, each pixel as often as before:
// the parts inside `around`, and the rest (at most four boxes for each box cut). A press's
// pixels under the finger can then be drawn and shown before the rest of what it changed.
struct BoxSplit {
    std::vector<PixelBox> near;
    std::vector<PixelBox> rest;
};
BoxSplit SplitAround(const std::vector<PixelBox>& boxes, const PixelBox& around);

}  // namespace engine
