#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

class GameServicesClient;

// The game's wrapper of the game-services client: sign-in, score, achievements, leaderboard.
class LeaderboardManager : public engine::Component {
  public:
    static engine::Ref<LeaderboardManager> Inst;

    std::string leaderBoard_id = "quillon_leaderboard";

    bool googleAuthenitcated() const;
    void AuthenticateGplusService();
    void UnLockAchivement(const std::string& id);
    void ReportScore(long long score);
    void AuthenticateANDReport(long long score);
    void AuthenticateANDShowLeaderboard();
    void ShowLeaderboard();

    void Awake() override;
    void Start() override;

    // The client it talks to, installed with the component: the splash gives it the local one,
    // tests a recording one. Without a client every operation is dropped.
    std::shared_ptr<GameServicesClient> client;
};
