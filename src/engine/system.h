#pragma once

namespace engine {

class Engine;

// One of the engine's own parts that takes part in the frame: the UI, the tweens, the client
// screens. The engine makes them when it is made and calls them in that order, at the moments
// its frame order (engine.h) gives.
class System {
  public:
    virtual ~System() = default;
    // Update phase, before any component's Update: UI events, button clicks.
    virtual void BeforeUpdate(Engine&) {}
    // Tween phase: tweens advance and fire their callbacks.
    virtual void AfterRoutines(Engine&) {}
    // Whether a screen point lies on something that takes touches before the world does.
    virtual bool BlocksPointer(Engine&, float /*x*/, float /*y*/) { return false; }
    // Whether the next frame must come at the display's rate (something of this system moves).
    virtual bool NeedsFrames() const { return false; }
};

}  // namespace engine
