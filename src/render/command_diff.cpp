#include "render/command_diff.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/draw_list_cull.h"
#include "engine/frame_compare.h"

namespace engine {

namespace {

// How far ahead equal commands are looked for: past it, the rest of the frame counts as changed.
constexpr size_t kMostSkipped = 32;

bool IsClip(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::ClipPush || c.kind == DrawCommand::Kind::ClipPop;
}

class Collector {
  public:
    Collector(int w, int h, std::vector<PixelBox>& boxes) : w_(w), h_(h), boxes_(boxes) {}

    // False for a clip: its change reaches every command it holds.
    bool Whole(const DrawCommand& c) {
        if (IsClip(c)) return false;
        PixelBox b{};
        if (PixelBounds(c, w_, h_, &b)) boxes_.push_back(b);
        return true;
    }

    // What was removed from `before` and added in `now` between two equal commands.
    bool Gap(const DrawCommand* removed, size_t removed_n, const DrawCommand* added,
             size_t added_n) {
        paired_.assign(added_n, false);
        for (size_t i = 0; i < removed_n; ++i) {
            const DrawCommand& r = removed[i];
            bool done = false;
            for (size_t j = 0; j < added_n && !done; ++j) {
                if (paired_[j] || !SameStart(r, added[j])) continue;
                paired_[j] = true;
                Segments(r, added[j]);
                done = true;
            }
            if (!done && !Whole(r)) return false;
        }
        for (size_t j = 0; j < added_n; ++j)
            if (!paired_[j] && !Whole(added[j])) return false;
        return true;
    }

  private:
    // Polylines drawn alike that begin at the same point: a stroke that moved or grew.
    static bool SameStart(const DrawCommand& a, const DrawCommand& b) {
        return a.kind == DrawCommand::Kind::Polyline && b.kind == DrawCommand::Kind::Polyline &&
               !a.points.empty() && !b.points.empty() && a.points[0] == b.points[0] &&
               a.width == b.width && a.glow == b.glow && a.color == b.color;
    }

    // The segments of each that the other does not share.
    void Segments(const DrawCommand& a, const DrawCommand& b) {
        const size_t same = static_cast<size_t>(
            std::mismatch(a.points.begin(), a.points.end(), b.points.begin(), b.points.end())
                .first -
            a.points.begin());
        for (const DrawCommand* c : {&a, &b}) {
            for (size_t s = same - 1; s + 1 < c->points.size(); ++s)
                Whole(DrawCommand::Line({c->points[s], c->points[s + 1]}, c->width, c->color,
                                        c->glow));
        }
    }

    int w_, h_;
    std::vector<PixelBox>& boxes_;
    std::vector<char> paired_;
};

}  // namespace

bool PixelBounds(const DrawCommand& c, int w, int h, PixelBox* out) {
    Rect r;
    if (!CommandBounds(c, &r)) return false;
    const float x0 = std::max(std::floor(r.x), 0.0f), y0 = std::max(std::floor(r.y), 0.0f);
    const float x1 = std::min(std::ceil(r.x + r.w), static_cast<float>(w));
    const float y1 = std::min(std::ceil(r.y + r.h), static_cast<float>(h));
    if (!(x1 > x0) || !(y1 > y0)) return false;
    *out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

bool ChangedBoxes(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now,
                  int w, int h, std::vector<PixelBox>& boxes) {
    Collector collect(w, h, boxes);
    const size_t n = before.size(), m = now.size();
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && SameCommand(before[i], now[j])) {
            ++i, ++j;
            continue;
        }
        // The nearest equal pair ahead, by the fewest commands passed over in both lists.
        size_t di = n - i, dj = m - j;
        bool found = false;
        for (size_t step = 1; step <= kMostSkipped && !found; ++step)
            for (size_t k = 0; k <= step && !found; ++k)
                if (i + k < n && j + step - k < m &&
                    SameCommand(before[i + k], now[j + step - k])) {
                    di = k, dj = step - k;
                    found = true;
                }
        if (!collect.Gap(before.data() + i, di, now.data() + j, dj)) return false;
        i += di, j += dj;
    }
    return true;
}

}  // namespace engine
