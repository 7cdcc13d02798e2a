#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/renderable.h"

namespace engine {

// A polyline through world-space points, drawn with round joins.
class LineRenderer : public Component, public Renderable {
  public:
    float width = 0.1f;  // world units
    Color color;
    float glow = 0;  // halo in world units; 0 for none

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points start at the origin; a shorter count drops the tail.
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 point);  // ignored outside the range
    Vec3 GetPosition(int index) const;
    const std::vector<Vec3>& positions() const { return points_; }

    void Render(RenderContext& context) override;
    // What Render emits for other points: the line this one may become.
    DrawCommand CommandAs(const RenderContext& context, const std::vector<Vec3>& points) const;

  private:
    std::vector<Vec3> points_;
};

// A picture centred on its object; each renderer owns its look, so one dot can change alone.
class SpriteRenderer final : public Component, public Renderable {
  public:
    ImagePtr sprite;
    Vec2 size{1, 1};  // world units before the object's scale
    Color color;      // tint

    void SetSprite(ImagePtr image) { sprite = std::move(image); }
    void Render(RenderContext& context) override;
    // What Render emits, drawn with another picture, size and tint in the same place: a look
    // this sprite, or one put on it, may take.
    DrawCommand CommandAs(const RenderContext& context, ImagePtr picture, Vec2 look_size,
                          Color tint);
};

}  // namespace engine
