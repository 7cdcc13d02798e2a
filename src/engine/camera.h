#pragma once

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

// An orthographic camera looking along +z from its position.
class Camera final : public Component {
  public:
    float orthographicSize = 5;  // half the visible height in world units
    float minHalfWidth = 0;      // widen the view on narrow screens so this much stays visible
    Color background{0, 0, 0, 1};
    ImagePtr backgroundImage;

    // The first active camera, or nullptr.
    static Camera* Main(Engine& engine);

    float HalfHeight(Vec2 screen) const;
    float PixelsPerUnit(Vec2 screen) const;
    Vec3 ScreenToWorld(Vec2 screen_point, Vec2 screen) const;  // on the camera's plane
    Vec2 WorldToScreen(Vec3 world, Vec2 screen) const;
};

}  // namespace engine
