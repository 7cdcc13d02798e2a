#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/system.h"

namespace engine {

class Component;

// Screens that an outside client draws over the game (its leaderboard, its sign-in page). Where
// an open one lies, touches do not reach the game.
class ClientScreens : public System {
  public:
    using Covers = std::function<bool(Vec2)>;

    // The screen stays open until its component is destroyed. Without `covers` it covers the
    // whole window.
    void Add(Component& screen, Covers covers = {});
    bool BlocksPointer(Engine& engine, float x, float y) override;
    bool AnyOpen() const;

  private:
    struct Open {
        Ref<Component> screen;
        Covers covers;
    };
    std::vector<Open> open_;
};

}  // namespace engine
