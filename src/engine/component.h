#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/routine.h"

namespace engine {

class Engine;
class GameObject;
class Renderable;
class Transform;

// One address per type: lookups by type need no RTTI (the browser build has none).
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

// A component class that others derive from and that is looked up as itself lists itself and
// its own such bases, nearest first: `using LookupBases = std::tuple<Graphic>;`. A class looked
// up by type is either final or lists itself so.
template <class T>
concept HasLookupBases = requires {
    typename T::LookupBases;
};

template <class T>
constexpr bool IsLookupBase() {
    if constexpr (HasLookupBases<T>)
        return std::is_same_v<std::tuple_element_t<0, typename T::LookupBases>, T>;
    else
        return false;
}

// Base of every scripted behaviour. The engine calls the hooks at the moments of the frame order.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}  // shown
    virtual void Start() {}
    // Not overridden: the engine stops calling it.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}  // hidden
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Routines run at once up to their first wait and die with this component.
    void StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    // Named delayed call in game time.
    void Invoke(const std::string& name, double delay, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    std::weak_ptr<void> LifeToken() const { return life_; }

    // This component as the type of `key` (TypeKey), or nullptr: what dynamic_cast gives.
    void* CastTo(const void* key) { return cast_ ? cast_(*this, key) : nullptr; }

  private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enable_called_ = false;  // OnEnable delivered and OnDisable not yet
    bool updates_ = true;         // has an Update of its own
    long long created_frame_ = 0;
    long long order_ = 0;
    Renderable* renderable_ = nullptr;  // this component as a renderer, looked up once
    void* (*cast_)(Component&, const void*) = nullptr;  // set for the concrete type when added
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace engine
