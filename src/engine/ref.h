#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// A handle to an object or component that reads as empty once the target has been destroyed
// (or its scene replaced). Never hold raw pointers across frames; hold a Ref.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // All on the main thread, so a look at the count does: no shared handle to make and drop.
    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void Reset(T* target = nullptr) {
        target_ = target;
        alive_ = target ? LifeOf(target) : std::weak_ptr<void>{};
    }

  private:
    template <class U>
    static std::weak_ptr<void> LifeOf(U* target) {
        return target->LifeToken();
    }

    T* target_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
