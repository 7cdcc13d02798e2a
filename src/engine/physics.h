#pragma once

#include <optional>
#include <tuple>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Camera;
class Collider;
class GameObject;

// A collider's shape lies in the xy plane of its object; a ray from the orthographic camera runs
// along +z, so a hit is the nearest collider in front of the camera that contains the point.
class Collider : public Component {
  public:
    using LookupBases = std::tuple<Collider>;
    virtual bool ContainsWorld(Vec2 world) const = 0;
};

class CircleCollider final : public Collider {
  public:
    float radius = 0.5f;  // local units, scaled by the object's world scale
    bool ContainsWorld(Vec2 world) const override;
};

class BoxCollider final : public Collider {
  public:
    Vec2 size{1, 1};  // local units, centred on the object
    bool ContainsWorld(Vec2 world) const override;
};

struct RaycastHit {
    Vec3 point;
    Ref<Collider> collider;
    Ref<GameObject> transform;  // the object the collider sits on
    float distance = 0;
};

class Engine;

namespace Physics {
// Casts from the main camera through a screen point against every active collider.
std::optional<RaycastHit> Raycast(Engine& engine, Vec2 screen_point);
// The same from a given camera.
std::optional<RaycastHit> Raycast(Engine& engine, const Camera& camera, Vec2 screen_point);
}  // namespace Physics

}  // namespace engine
