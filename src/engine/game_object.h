#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/renderable.h"

namespace engine {

class Engine;
class Component;
class GameObject;

// Local placement of an object under its parent; world values are derived through the hierarchy.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees
    Vec3 localScale{1, 1, 1};

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Vec3 position() const;         // world position
    void SetPosition(Vec3 world);  // keeps the parent, changes localPosition
    Vec3 eulerAngles() const;      // sum of the Euler angles up the chain (no shear handling)
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

  private:
    // The placement fields are written directly, so the matrices are kept with the values they
    // were made from and made again only when those differ (bit for bit, as they are made).
    struct Placement {
        Vec3 position, euler, scale;
    };
    GameObject& owner_;
    mutable Placement local_of_{};
    mutable Mat4 local_;
    mutable bool has_local_ = false;
    mutable unsigned local_version_ = 0;  // counts the local matrices made
    mutable Mat4 world_, world_above_;    // the world matrix and the parent's it was made with
    mutable unsigned world_local_version_ = 0;
    mutable bool has_world_ = false;
};

class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: a scene root), keeping its local placement.
    void SetParent(GameObject* parent);
    // Moves this object among its siblings to `index` (clamped); later siblings draw on top.
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        component->cast_ = &CastAs<T>;
        Attach(std::move(component));
        return raw;
    }
    // Lookups by type are remembered per object until a component is added: the UI asks every
    // element for its parts each frame, and a search over them costs too much.
    template <class T>
    T* GetComponent() const {
        const std::vector<void*>& found = Matches<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    // Calls `f` with each component of type T in the order they were added. `f` may add
    // components (those of type T are visited too) or look up others.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        // By index, looked up afresh each time: `f` may grow or rebuild the cache.
        for (size_t i = 0; i < Matches<T>().size(); ++i) f(static_cast<T*>(Matches<T>()[i]));
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        for (auto& child : children_) child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First descendant (depth first, not this object) with the name.
    GameObject* Find(const std::string& name) const;

    Engine& engine() const { return engine_; }
    // An animation or tween posed it this frame: what it draws is not worth keeping.
    void MarkMoving();
    bool MovingNow() const;
    bool destroyed() const { return destroyed_; }
    bool survivesSceneLoad() const { return survives_; }

    std::weak_ptr<void> LifeToken() const { return life_; }

  private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    void PropagateActive(bool was_active);

    struct Lookup {
        const void* type;
        std::vector<void*> found;
    };
    // Answers for a component of concrete type C whether it is a `key`: C itself, a listed base
    // or a renderer.
    template <class C>
    static void* CastAs(Component& component, const void* key) {
        C& self = static_cast<C&>(component);
        if (key == TypeKey<C>()) return &self;
        if (key == TypeKey<Component>()) return &component;
        if constexpr (std::is_base_of_v<Renderable, C>)
            if (key == TypeKey<Renderable>()) return static_cast<Renderable*>(&self);
        if constexpr (HasLookupBases<C>)
            return AsBase(self, key, static_cast<typename C::LookupBases*>(nullptr));
        return nullptr;
    }
    template <class C, class... B>
    static void* AsBase(C& self, const void* key, std::tuple<B...>*) {
        static_assert((std::is_base_of_v<B, C> && ...));
        void* found = nullptr;
        ((found = found || key != TypeKey<B>() ? found : static_cast<B*>(&self)), ...);
        return found;
    }
    // The components of type T as T* (stored untyped), found once and kept in `lookups_`.
    template <class T>
    const std::vector<void*>& Matches() const {
        // Otherwise a class derived from T would not be found as a T.
        static_assert(std::is_final_v<T> || IsLookupBase<T>() || std::is_same_v<T, Renderable> ||
                          std::is_same_v<T, Component>,
                      "a class looked up by type is final or lists itself in LookupBases");
        const void* key = TypeKey<T>();
        for (const Lookup& l : lookups_)
            if (l.type == key) return l.found;
        Lookup l{key, {}};
        for (auto& c : components_) {
            void* t = c->CastTo(key);
#if defined(__GXX_RTTI) && !defined(NDEBUG)
            assert(t == static_cast<void*>(dynamic_cast<T*>(c.get())));
#endif
            if (t) l.found.push_back(t);
        }
        lookups_.push_back(std::move(l));
        return lookups_.back().found;
    }

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    long long moved_frame_ = -1;
    bool destroyed_ = false;  // destruction requested and flushed or pending
    bool survives_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;  // emptied whenever a component is added
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace engine
