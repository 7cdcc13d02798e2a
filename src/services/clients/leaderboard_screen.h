#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/renderable.h"

// What the local client's leaderboard screen shows.
struct LeaderboardView {
    struct Achievement {
        std::string title;
        bool unlocked = false;
    };
    std::string title;
    std::string player;
    std::optional<long long> bestScore;
    std::vector<Achievement> achievements;
};

// The local client's own leaderboard screen, drawn in front of everything the game draws. A tap
// anywhere or the back key closes it; while it is open, touches do not reach the game.
class LeaderboardScreen : public engine::Component, public engine::Renderable {
  public:
    static constexpr const char* kObjectName = "GameServicesScreen";
    LeaderboardView view;

    void Awake() override;
    void Update() override;
    void Render(engine::RenderContext& context) override;

  private:
    bool closing_ = false;
};
