/*
 * Finds which pixel boxes of a frame need uploading by comparing its draw commands with those of
 * the frame before. Equal commands at the start and at the end of both lists are skipped, and the
 * boxes of everything between, old and new, count as changed. Merge then reduces them to a few
 * separate boxes or the whole frame. Each Update replaces the remembered frame, so it has to see
 * every frame shown, with `boxes` in the same order as the commands.
 */
#include "platform/web/frame_damage.h"

#include <algorithm>

#include "render/frame_compare.h"

namespace engine {

namespace {

// Past this many boxes one box around them all uploads faster than each on its own.
constexpr size_t kMaxBoxes = 8;
// Past this share of the frame, the whole frame goes up in one piece.
constexpr float kWholeShare = 0.6f;

bool IsClip(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::ClipPush || c.kind == DrawCommand::Kind::ClipPop;
}

long long Area(const PixelBox& b) {
    return static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    // Strict comparisons, so boxes that only share an edge, such as columns 0 to 10 and 10 to 20,
    // stay separate.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelBox Around(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Overlapping boxes become one, so no pixel goes up twice; many become their bounding box.
std::vector<PixelBox> Merge(std::vector<PixelBox> boxes, int width, int height) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (!Overlap(boxes[i], boxes[j])) continue;
                // The grown box may now overlap one already passed, so the search starts over;
                // each merge removes a box, so it ends.
                boxes[i] = Around(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
    if (boxes.size() > kMaxBoxes) {
        PixelBox all = boxes[0];
        for (const PixelBox& b : boxes) all = Around(all, b);
        boxes = {all};
    }
    long long area = 0;
    for (const PixelBox& b : boxes) area += Area(b);
    // No boxes overlap by now, so the sum counts each pixel once. In a 100 x 200 frame, more than
    // 12000 changed pixels send the whole frame.
    if (static_cast<float>(area) > kWholeShare * static_cast<float>(width) * height)
        return {{0, 0, width, height}};
    return boxes;
}

}  // namespace

std::vector<PixelBox> FrameDamage::Update(const DrawList& frame, CommandBoxes boxes) {
    const PixelBox whole{0, 0, frame.width, frame.height};
    std::vector<PixelBox> changed;
    bool redraw_all = !has_last_ || last_.width != frame.width || last_.height != frame.height ||
                      !(last_.clear == frame.clear) || last_.background != frame.background;
    if (!redraw_all) {
        const auto& before = last_.commands;
        const auto& now = frame.commands;
        size_t front = 0;
        while (front < before.size() && front < now.size() &&
               SameCommand(before[front], now[front]))
            ++front;
        size_t back = 0;
        // Bounded by what the front match left, so no command is matched twice: going from A A to
        // A gives front 1 and back 0, and the second old A counts as changed.
        while (back < before.size() - front && back < now.size() - front &&
               SameCommand(before[before.size() - 1 - back], now[now.size() - 1 - back]))
            ++back;
        auto take = [&](const std::vector<DrawCommand>& list, const CommandBoxes& drawn) {
            for (size_t i = front; i + back < list.size(); ++i) {
                // A changed clip can alter how equal commands outside this run are drawn, and
                // their boxes are not collected here.
                if (IsClip(list[i])) redraw_all = true;
                if (i < drawn.size())
                    for (const PixelBox& b : drawn[i])
                        if (b.x1 > b.x0 && b.y1 > b.y0) changed.push_back(b);
            }
        };
        // The old boxes are needed too: where a command moved away or vanished, what lay beneath
        // it has to be shown again.
        take(before, last_boxes_);
        take(now, boxes);
    }
    // Stored only after both lists are compared, since `boxes` is moved from here.
    last_ = frame;
    last_boxes_ = std::move(boxes);
    has_last_ = true;
    if (frame.width <= 0 || frame.height <= 0) return {};
    if (redraw_all) return {whole};
    if (changed.empty()) return {};
    return Merge(std::move(changed), frame.width, frame.height);
}

}  // namespace engine
