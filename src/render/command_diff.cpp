#include "render/command_diff.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/draw_list_cull.h"
#include "engine/frame_compare.h"

namespace engine {

namespace {

// Past this many commands added and removed, lining the lists up costs more than it saves.
constexpr int kMostEdits = 48;

using Match = std::pair<size_t, size_t>;

bool IsClip(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::ClipPush || c.kind == DrawCommand::Kind::ClipPop;
}

// Myers' greedy walk: the pairs of equal commands of a shortest edit script from a[0, n) to
// b[0, m), in order; false when it needs more than kMostEdits edits.
bool Align(const DrawCommand* a, int n, const DrawCommand* b, int m, std::vector<Match>& out) {
    const int most = std::min(n + m, kMostEdits);
    const int off = most + 1;
    std::vector<int> v(static_cast<size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= most; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]);
            int x = down ? v[off + k + 1] : v[off + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && SameCommand(a[x], b[y])) ++x, ++y;
            v[off + k] = x;
            if (x < n || y < m) continue;
            // Back from the end, each step undoing the move that reached it and its run of
            // equal commands.
            for (int e = d; e >= 0; --e) {
                const std::vector<int>& w = trace[static_cast<size_t>(e)];
                const int kk = x - y;
                int px = 0, py = 0;
                if (e > 0) {
                    const bool came_down =
                        kk == -e || (kk != e && w[off + kk - 1] < w[off + kk + 1]);
                    const int pk = came_down ? kk + 1 : kk - 1;
                    px = w[off + pk];
                    py = px - pk;
                    const int sx = came_down ? px : px + 1;
                    while (x > sx) out.emplace_back(--x, --y);
                } else {
                    while (x > 0) out.emplace_back(--x, --y);
                }
                x = px, y = py;
            }
            std::reverse(out.begin(), out.end());
            return true;
        }
    }
    return false;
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
    std::vector<bool> paired_;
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
    const size_t shorter = std::min(now.size(), before.size());
    size_t head = 0;
    while (head < shorter && SameCommand(now[head], before[head])) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           SameCommand(now[now.size() - 1 - tail], before[before.size() - 1 - tail]))
        ++tail;
    const DrawCommand* a = before.data() + head;
    const DrawCommand* b = now.data() + head;
    const size_t n = before.size() - head - tail, m = now.size() - head - tail;
    Collector collect(w, h, boxes);
    std::vector<Match> matches;
    if (Align(a, static_cast<int>(n), b, static_cast<int>(m), matches)) {
        size_t i = 0, j = 0;
        matches.emplace_back(n, m);
        for (const auto& [mi, mj] : matches) {
            if (!collect.Gap(a + i, mi - i, b + j, mj - j)) return false;
            i = mi + 1, j = mj + 1;
        }
        return true;
    }
    if (n == m) {
        // Too much moved to line up: command by command.
        for (size_t i = 0; i < n; ++i)
            if (!SameCommand(a[i], b[i]) && !collect.Gap(a + i, 1, b + i, 1)) return false;
        return true;
    }
    for (size_t i = 0; i < n; ++i)
        if (!collect.Whole(a[i])) return false;
    for (size_t j = 0; j < m; ++j)
        if (!collect.Whole(b[j])) return false;
    return true;
}

}  // namespace engine
