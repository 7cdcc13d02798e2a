/*
 * Connects a component to its object and engine, and turns changes of the enabled flag into hook
 * calls. Routines and delayed calls both go to the engine; the last argument tells them apart,
 * true for Invoke. All of this needs `object_`, so a component's constructor must not use it.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the object is inactive or Awake is still to come, only the flag changes and no hook
    // runs from here.
    if (destroyed_ || !object_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enable_called_) {
        // Set before the hook, so that a SetEnabled call from inside it sees the new state and the
        // two hooks keep alternating.
        enable_called_ = true;
        OnEnable();
    } else if (!enabled && enable_called_) {
        enable_called_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine, std::string name) {
    engine().StartRoutine(*this, std::move(routine), std::move(name), false);
}

void Component::StopRoutine(const std::string& name) {
    engine().StopRoutines(*this, &name, false);
}

void Component::StopAllRoutines() {
    engine().StopRoutines(*this, nullptr, false);
}

namespace {
// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Invoke has returned.
Routine DelayedCall(double delay, std::function<void()> call) {
    co_await WaitSeconds(delay);
    call();
}
}  // namespace

void Component::Invoke(const std::string& name, double delay, std::function<void()> call) {
    engine().StartRoutine(*this, DelayedCall(delay, std::move(call)), name, true);
}

void Component::CancelInvoke(const std::string& name) {
    engine().StopRoutines(*this, &name, true);
}

bool Component::IsInvoking(const std::string& name) const {
    return engine().HasRoutine(*this, name, true);
}

}  // namespace engine
