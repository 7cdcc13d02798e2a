#include "engine/physics.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"

namespace engine {

bool CircleCollider::ContainsWorld(Vec2 world) const {
    const Vec3 c = transform().position();
    const Vec3 s = transform().lossyScale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

bool BoxCollider::ContainsWorld(Vec2 world) const {
    const Vec3 c = transform().position();
    const Vec3 s = transform().lossyScale();
    return std::fabs(world.x - c.x) <= size.x * std::fabs(s.x) / 2 &&
           std::fabs(world.y - c.y) <= size.y * std::fabs(s.y) / 2;
}

namespace Physics {

std::optional<RaycastHit> Raycast(Engine& engine, Vec2 screen_point) {
    Camera* camera = Camera::Main(engine);
    if (!camera) return std::nullopt;
    return Raycast(engine, *camera, screen_point);
}

std::optional<RaycastHit> Raycast(Engine& engine, const Camera& camera, Vec2 screen_point) {
    const Vec2 screen = engine.platform().ScreenSize();
    const Vec3 origin = camera.ScreenToWorld(screen_point, screen);
    std::optional<RaycastHit> best;
    std::vector<Collider*> colliders;
    for (auto& root : engine.roots()) {
        colliders.clear();
        root->GetComponentsInChildren(colliders);
        for (Collider* c : colliders) {
            if (!c->isActiveAndEnabled() || c->gameObject().destroyed()) continue;
            const float z = c->transform().position().z;
            const float distance = z - origin.z;
            if (distance < 0) continue;
            if (!c->ContainsWorld(origin.xy())) continue;
            if (!best || distance < best->distance) {
                best = RaycastHit{{origin.x, origin.y, z},
                                  Ref<Collider>(c),
                                  Ref<GameObject>(&c->gameObject()),
                                  distance};
            }
        }
    }
    return best;
}

}  // namespace Physics
}  // namespace engine
