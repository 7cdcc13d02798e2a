/*
 * Cuts each box on its own into its overlap with one given box and the strips left over, dropping
 * empty pieces.
 */
#include "render/box_split.h"

#include <algorithm>

namespace engine {

namespace {

bool Empty(const PixelBox& b) {
    return b.x1 <= b.x0 || b.y1 <= b.y0;
}

}  // namespace

BoxSplit SplitAround(const std::vector<PixelBox>& boxes, const PixelBox& around) {
    BoxSplit out;
    for (const PixelBox& b : boxes) {
        if (Empty(b)) continue;
        const PixelBox in{std::max(b.x0, around.x0), std::max(b.y0, around.y0),
                          std::min(b.x1, around.x1), std::min(b.y1, around.y1)};
        // Boxes that lie apart give an inverted or zero-width overlap, which counts as empty.
        if (Empty(in)) {
            out.rest.push_back(b);
            continue;
        }
        out.near.push_back(in);
        // Full-width bands above and below, then the sides beside the near part.
        const PixelBox parts[] = {{b.x0, b.y0, b.x1, in.y0},
                                  {b.x0, in.y1, b.x1, b.y1},
                                  {b.x0, in.y0, in.x0, in.y1},
                                  {in.x1, in.y0, b.x1, in.y1}};
        // Box (0,0)-(10,10) cut around (4,4)-(6,20): near 12 pixels, above 40, below none, sides
        // 24 each, together 100.
        for (const PixelBox& p : parts)
            if (!Empty(p)) out.rest.push_back(p);
    }
    return out;
}

}  // namespace engine
