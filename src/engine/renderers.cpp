/*
 * Turns world-space lines and pictures into draw commands measured in pixels. Each Render chooses
 * the points or look and a depth, and has CommandAs convert them through the context and stamp the
 * object's name as the source. CommandAs emits nothing, so it can also describe a look that is not
 * on screen.
 */
#include "engine/renderers.h"

#include <cmath>

#include "engine/game_object.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    points_.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index >= 0 && index < positionCount()) points_[index] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index >= 0 && index < positionCount()) return points_[index];
    return {};
}

void LineRenderer::Render(RenderContext& context) {
    // One point makes no segment; leaving here also keeps the division below from dividing by
    // zero.
    if (points_.size() < 2) return;
    float depth = 0;
    // The whole line gets the mean depth of its points: depths 4 and 6 give 5.
    for (const Vec3& p : points_) depth += context.DepthOf(p);
    context.Emit(CommandAs(context, points_), depth / static_cast<float>(points_.size()));
}

DrawCommand LineRenderer::CommandAs(const RenderContext& context,
                                    const std::vector<Vec3>& points) const {
    std::vector<Vec2> screen;
    screen.reserve(points.size());
    for (const Vec3& p : points) screen.push_back(context.WorldToScreen(p));
    DrawCommand cmd = DrawCommand::Line(std::move(screen), context.WorldToPixels(width), color,
                                        context.WorldToPixels(glow));
    cmd.source = gameObject().name();
    return cmd;
}

void SpriteRenderer::Render(RenderContext& context) {
    if (!sprite) return;
    context.Emit(CommandAs(context, sprite, size, color), context.DepthOf(transform().position()));
}

DrawCommand SpriteRenderer::CommandAs(const RenderContext& context, ImagePtr picture,
                                      Vec2 look_size, Color tint) {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    // A negative scale would give a negative width; size 1.5 at scale -2 measures 3 units.
    const float w = context.WorldToPixels(look_size.x * std::fabs(s.x));
    const float h = context.WorldToPixels(look_size.y * std::fabs(s.y));
    const Vec2 c = context.WorldToScreen(p);
    DrawCommand cmd = DrawCommand::Image(std::move(picture), {c.x - w / 2, c.y - h / 2, w, h}, tint,
                                         -transform().eulerAngles().z);
    cmd.source = gameObject().name();
    return cmd;
}

}  // namespace engine
