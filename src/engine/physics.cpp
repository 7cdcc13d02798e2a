/*
 * Finds the collider under a screen point. A cast turns the point into a world position through
 * the camera, then scans the engine's collider list for the nearest one at or beyond that
 * position's z whose shape contains it. Shapes are tested in x and y only, so depth comes from the
 * object's z alone. Equal depths are settled by walking the object hierarchy, not by the collider
 * list's own order.
 */
#include "engine/physics.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"

namespace engine {

bool CircleCollider::ContainsWorld(Vec2 world) const {
    const Vec3 c = transform().position();
    const Vec3 s = transform().lossyScale();
    // The larger axis scale wins, so an unevenly scaled circle stays a circle: radius 0.5 under
    // scale (2, 3) reaches 1.5. The absolute values keep a mirrored object hittable.
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

bool BoxCollider::ContainsWorld(Vec2 world) const {
    const Vec3 c = transform().position();
    const Vec3 s = transform().lossyScale();
    // The full size is halved because the box is centred: width 1 at x scale -4 reaches 2 units
    // either side, edges included.
    return std::fabs(world.x - c.x) <= size.x * std::fabs(s.x) / 2 &&
           std::fabs(world.y - c.y) <= size.y * std::fabs(s.y) / 2;
}

namespace {

size_t IndexAmong(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return i;
    return list.size();
}

int DepthOf(const GameObject* o) {
    int depth = 0;
    for (; o->parent(); o = o->parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` in a depth-first walk of the scene: an object's components in the
// order they were added, then its children in order, the roots in order.
bool ComesFirst(const Engine& engine, const Collider& a, const Collider& b) {
    const GameObject& oa = a.gameObject();
    const GameObject& ob = b.gameObject();
    if (&oa == &ob) {
        for (const auto& c : oa.components()) {
            if (c.get() == &a) return true;
            if (c.get() == &b) return false;
        }
        return false;
    }
    const GameObject* pa = &oa;
    const GameObject* pb = &ob;
    int da = DepthOf(pa), db = DepthOf(pb);
    // Bring both to the same depth first, so the later climb can move them in step until they
    // share a parent.
    for (; da > db; --da) pa = pa->parent();
    for (; db > da; --db) pb = pb->parent();
    if (pa == pb) return pa == &oa;  // one sits on an ancestor of the other
    while (pa->parent() != pb->parent()) pa = pa->parent(), pb = pb->parent();
    // Two roots share the null parent, so the climb also ends there and the engine's root list
    // decides.
    const auto& siblings = pa->parent() ? pa->parent()->children() : engine.roots();
    return IndexAmong(siblings, pa) < IndexAmong(siblings, pb);
}

}  // namespace

namespace Physics {

std::optional<RaycastHit> Raycast(Engine& engine, Vec2 screen_point) {
    Camera* camera = Camera::Main(engine);
    if (!camera) return std::nullopt;
    return Raycast(engine, *camera, screen_point);
}

std::optional<RaycastHit> Raycast(Engine& engine, const Camera& camera, Vec2 screen_point) {
    const Vec2 screen = engine.platform().ScreenSize();
    const Vec3 origin = camera.ScreenToWorld(screen_point, screen);
    Collider* best = nullptr;
    float best_distance = 0, best_z = 0;
    for (const Ref<Collider>& ref : engine.colliders()) {
        Collider* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().destroyed()) continue;
        const float z = c->transform().position().z;
        const float distance = z - origin.z;
        if (distance < 0) continue;
        // Strictly greater, so a collider at equal depth still reaches the tie-break below.
        if (best && distance > best_distance) continue;
        if (!c->ContainsWorld(origin.xy())) continue;
        // The list is in creation order; at equal depth the first in the scene's order wins.
        if (best && distance == best_distance && !ComesFirst(engine, *c, *best)) continue;
        best = c;
        best_distance = distance;
        best_z = z;
    }
    if (!best) return std::nullopt;
    return RaycastHit{{origin.x, origin.y, best_z},
                      Ref<Collider>(best),
                      Ref<GameObject>(&best->gameObject()),
                      best_distance};
}

}  // namespace Physics
}  // namespace engine
