#pragma once

#include <utility>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class Camera;
class Engine;

// Collects one frame's primitives with their distance from the camera; the engine sorts them
// far to near (ties keep their emission order).
class RenderContext {
  public:
    RenderContext(Engine& engine, const Camera* camera, Vec2 screen)
        : engine_(engine), camera_(camera), screen_(screen) {}

    void Emit(DrawCommand command, float depth);
    // A command a coming frame is likely to draw (see DrawList::ahead).
    void EmitAhead(DrawCommand command) { ahead_.push_back(std::move(command)); }
    std::vector<DrawCommand>& ahead() { return ahead_; }

    Vec2 screen() const { return screen_; }
    const Camera* camera() const { return camera_; }
    Engine& engine() const { return engine_; }
    Vec2 WorldToScreen(Vec3 world) const;
    float WorldToPixels(float world_length) const;
    float DepthOf(Vec3 world) const;  // distance in front of the camera

    struct Item {
        float depth;
        long long order;
        DrawCommand command;
    };
    std::vector<Item>& items() { return items_; }

  private:
    Engine& engine_;
    const Camera* camera_;
    Vec2 screen_;
    std::vector<Item> items_;
    std::vector<DrawCommand> ahead_;
    long long next_ = 0;
};

// Implemented by components that draw.
class Renderable {
  public:
    virtual ~Renderable() = default;
    virtual void Render(RenderContext& context) = 0;
};

}  // namespace engine
