#pragma once

#include <functional>
#include <string>

// What the game asks of a game-services client (sign-in, leaderboards, achievements). The game
// talks to it only through this interface, so a real SDK can take the local client's place.
// Answers arrive on the main thread, on a later frame.
struct GameServicesConfig {
    bool savedGames = false;
};

class GameServicesClient {
  public:
    using Answer = std::function<void(bool success)>;

    virtual ~GameServicesClient() = default;

    virtual GameServicesConfig BuildConfiguration(bool enableSavedGames) = 0;
    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual void SetDebugLog(bool enabled) = 0;
    // Makes this client the platform's social service; the calls below need it.
    virtual void Activate() = 0;

    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(Answer answer) = 0;
    virtual void ReportScore(long long score, const std::string& leaderboardId, Answer answer) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                Answer answer) = 0;
    // Opens the client's own screen of one leaderboard over the game.
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};
