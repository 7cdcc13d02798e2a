/*
 * Keeps the scene tree: placements resolved to world space through the parents, and objects that
 * own their children and components. Transform checks its cached matrices against their inputs on
 * each read, so the local fields can be written directly with no call to invalidate them.
 * SetActive and SetParent both note the activity in the hierarchy before the change, and
 * PropagateActive passes only a real difference to the engine. An object is owned by one list, its
 * parent's children_ or the engine's roots_.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cstring>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

Mat4 Transform::LocalMatrix() const {
    const Placement now{localPosition, localEulerAngles, localScale};
    // Bits, not values: a matrix made from -0 or NaN must not stand for one made from 0.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): floats only, no padding
    if (!has_local_ || std::memcmp(&now, &local_of_, sizeof now) != 0) {
        local_ = Mat4::Translate(localPosition) * Mat4::EulerDegrees(localEulerAngles) *
                 Mat4::Scale(localScale);
        local_of_ = now;
        has_local_ = true;
        // Lets LocalToWorld see that the local matrix was rebuilt without comparing it.
        ++local_version_;
    }
    return local_;
}

Mat4 Transform::LocalToWorld() const {
    // Must come before the version test below, because this call is what moves local_version_ on.
    // The walk up to the root happens on each call; the cache saves only the multiplication.
    const Mat4 local = LocalMatrix();
    const Transform* p = parent();
    if (!p) return local;
    const Mat4 above = p->LocalToWorld();
    if (!has_world_ || world_local_version_ != local_version_ ||
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): floats only, no padding
        std::memcmp(&above, &world_above_, sizeof above) != 0) {
        world_ = above * local;
        world_above_ = above;
        world_local_version_ = local_version_;
        has_world_ = true;
    }
    return world_;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    return LocalToWorld().TransformPoint({0, 0, 0});
}

void Transform::SetPosition(Vec3 world) {
    if (const Transform* p = parent())
        localPosition = p->LocalToWorld().InverseAffine().TransformPoint(world);
    else
        localPosition = world;
}

// Angles are added axis by axis up the chain, and SetEulerAngles subtracts the same sum: under a
// parent at 30, a local 15 reads as 45, and setting 90 stores 60.
Vec3 Transform::eulerAngles() const {
    Vec3 e = localEulerAngles;
    for (const Transform* p = parent(); p; p = p->parent()) e = e + p->localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Vec3 above;
    for (const Transform* p = parent(); p; p = p->parent()) above = above + p->localEulerAngles;
    localEulerAngles = world - above;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes. Under an inactive parent the answer is false both before and
    // after, so the engine is not told.
    const bool was = activeInHierarchy();
    active_ = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool was_active) {
    const bool now = activeInHierarchy();
    if (was_active == now) return;
    if (now)
        engine_.ActivateTree(*this);
    else
        engine_.DeactivateTree(*this);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const bool was = activeInHierarchy();
    std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : engine_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& o) { return o.get() == this; });
    if (it == from.end()) return;
    // Ownership is held here between the two lists; erasing the entry without moving it out first
    // would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : engine_.roots_).push_back(std::move(self));
    PropagateActive(was);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : engine_.roots_;
}

size_t GameObject::GetSiblingIndex() const {
    const auto& list = Siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return list.size();
}

// The index counts after removal: moving A to 2 in A, B, C, D gives B, C, A, D. An index past the
// end means the last place.
void GameObject::SetSiblingIndex(size_t index) {
    auto& list = Siblings();
    const size_t from = GetSiblingIndex();
    if (from == list.size()) return;
    const size_t to = std::min(index, list.size() - 1);
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move, which leaves the pointer empty. The object link and the list entry
    // are both in place before OnAttach is called.
    Component& ref = *component;
    components_.push_back(std::move(component));
    lookups_.clear();  // before the hooks run: Awake may look its siblings up
    engine_.OnAttach(ref);
}

// Depth first: a child's whole subtree is searched before its next sibling, and this object itself
// is not considered.
GameObject* GameObject::Find(const std::string& name) const {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (auto* found = child->Find(name)) return found;
    }
    return nullptr;
}

// The mark needs no reset: MovingNow turns false once frameCount changes.
void GameObject::MarkMoving() {
    moved_frame_ = engine_.time().frameCount;
}

bool GameObject::MovingNow() const {
    return moved_frame_ == engine_.time().frameCount;
}

}  // namespace engine
