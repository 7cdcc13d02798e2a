#pragma once

namespace engine {

class Engine;

// An engine-wide service that takes part in the frame (UI events, tweens). Systems are owned by
// the engine and run in the order they were added.
class System {
  public:
    virtual ~System() = default;
    // After the start phase, before every component's Update: UI events, button clicks.
    virtual void BeforeUpdate(Engine&) {}
    // After routines: tweens advance and fire their callbacks.
    virtual void AfterRoutines(Engine&) {}
    // Whether a screen point lies on something that takes touches before the world does.
    virtual bool BlocksPointer(Engine&, float /*x*/, float /*y*/) { return false; }
};

}  // namespace engine
