#include "engine/draw_list_cull.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Covers kept while walking back; a frame has only a few panels that matter.
constexpr size_t kMostCovers = 8;

struct Box {
    float x0, y0, x1, y1;
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

// Every pixel a command may touch, with a pixel of margin for its anti-aliased edge.
bool Bounds(const DrawCommand& c, Box* out) {
    using Kind = DrawCommand::Kind;
    Box b{};
    switch (c.kind) {
        case Kind::Polyline: {
            if (c.points.empty()) return false;
            b = {c.points[0].x, c.points[0].y, c.points[0].x, c.points[0].y};
            for (const Vec2& p : c.points) {
                b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
                b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
            }
            const float reach = std::max(c.width, 1.0f) * 0.5f + std::max(c.glow, 0.0f) + 1;
            b = {b.x0 - reach, b.y0 - reach, b.x1 + reach, b.y1 + reach};
            break;
        }
        case Kind::Disc:
            b = {c.center.x - c.radius, c.center.y - c.radius, c.center.x + c.radius,
                 c.center.y + c.radius};
            break;
        case Kind::Image: {
            // The rotated rectangle's box; its half-diagonal holds it at any angle.
            const float r = 0.5f * std::hypot(c.rect.w, c.rect.h);
            const Vec2 m = c.rect.Center();
            b = c.rotation == 0 ? Box{c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h}
                                : Box{m.x - r, m.y - r, m.x + r, m.y + r};
            break;
        }
        case Kind::RoundRect:
        case Kind::Text:
            b = {c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h};
            break;
        default:
            return false;
    }
    if (!(b.x0 <= b.x1) || !(b.y0 <= b.y1)) return false;  // also NaN
    *out = {b.x0 - 3, b.y0 - 3, b.x1 + 3, b.y1 + 3};
    return true;
}

// The part of an opaque round rectangle whose pixels it paints fully opaque: clear of the
// rounded corners, of a border of another colour and of the anti-aliased edge.
bool OpaqueCore(const DrawCommand& c, Box* out) {
    if (c.kind != DrawCommand::Kind::RoundRect || c.color.a < 1 || !(c.rect.w > 0) ||
        !(c.rect.h > 0))
        return false;
    const bool border = c.outline_width > 0 && c.outline.a > 0;
    const float corner = std::clamp(c.corner, 0.0f, std::min(c.rect.w, c.rect.h) * 0.5f);
    const float inset = corner + (border ? c.outline_width : 0.0f) + 1;
    Box core{c.rect.x + inset, c.rect.y + inset, c.rect.x + c.rect.w - inset,
             c.rect.y + c.rect.h - inset};
    if (!(core.x1 > core.x0) || !(core.y1 > core.y0)) return false;
    *out = core;
    return true;
}

}  // namespace

bool CommandBounds(const DrawCommand& command, Rect* bounds) {
    Box b{};
    if (!Bounds(command, &b)) return false;
    *bounds = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    return true;
}

void DropCoveredCommands(std::vector<DrawCommand>& commands) {
    std::vector<Box> covers;
    std::vector<bool> drop(commands.size(), false);
    int depth = 0;  // clips open at this point, walking back from the last command
    bool any = false;
    for (size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::ClipPop) {
            ++depth;
            continue;
        }
        if (c.kind == DrawCommand::Kind::ClipPush) {
            depth = std::max(0, depth - 1);
            continue;
        }
        Box b{};
        if (!covers.empty() && Bounds(c, &b) &&
            std::any_of(covers.begin(), covers.end(), [&](const Box& k) { return b.Inside(k); })) {
            drop[i] = any = true;
            continue;
        }
        Box core{};
        if (depth == 0 && covers.size() < kMostCovers && OpaqueCore(c, &core))
            covers.push_back(core);
    }
    if (!any) return;
    size_t kept = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (drop[i]) continue;
        if (kept != i) commands[kept] = std::move(commands[i]);
        ++kept;
    }
    commands.resize(kept);
}

}  // namespace engine
