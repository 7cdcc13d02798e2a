#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "services/clients/client_answers.h"
#include "services/clients/game_services_client.h"
#include "services/clients/local_profile_store.h"

// How the local player answers the sign-in request. On the desktop it is chosen with the
// environment variable UNBROKEN_SIGN_IN=accept|decline|fail (default accept), so the game can be
// played and tested as a player who signs in, refuses, or meets a broken service.
enum class SignInAnswer { Accept, Decline, Fail };

// Reads the UNBROKEN_SIGN_IN value; empty or absent means accept.
std::variant<SignInAnswer, std::string> ParseSignInSetting(const char* value);

// One entry of the game-services console: the id the game uses and the title players see.
struct ConsoleEntry {
    std::string id;
    std::string title;
};

struct LocalGameServicesSettings {
    SignInAnswer signIn = SignInAnswer::Accept;
    std::string profile = "Player";
    std::string fileName = "game_services.json";  // in the data folder
    int answerFrames = 2;                         // how many frames later answers arrive
    std::vector<ConsoleEntry> leaderboards;
    std::vector<ConsoleEntry> achievements;
};

// A game-services client that keeps everything on this machine: the profile signs in locally,
// best scores and achievement progress live in a JSON file in the data folder, and the
// leaderboard screen is drawn over the game. Answers come a few frames later, on the main thread.
class LocalGameServices : public GameServicesClient {
  public:
    // `host` survives scene loads; the answers and the leaderboard screen live under it.
    LocalGameServices(engine::GameObject& host, LocalGameServicesSettings settings);
    ~LocalGameServices() override;

    GameServicesConfig BuildConfiguration(bool enableSavedGames) override;
    void Initialize(const GameServicesConfig& config) override;
    void SetDebugLog(bool enabled) override;
    void Activate() override;

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(Answer answer) override;
    void ReportScore(long long score, const std::string& leaderboardId, Answer answer) override;
    void ReportProgress(const std::string& achievementId, double progress, Answer answer) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    // What the client holds, for its screen and for tests.
    const GameServicesConfig* configuration() const { return initialized_ ? &config_ : nullptr; }
    bool debugLog() const { return debugLog_; }
    bool activated() const { return activated_; }
    const ProfileProgress& progress() const;
    std::string filePath() const;

  private:
    bool Ready(const char* operation);
    void Later(std::function<void()> answer);
    void Note(const std::string& line) const;
    bool Store();

    engine::Ref<engine::GameObject> host_;
    engine::Ref<ClientAnswers> answers_;
    LocalGameServicesSettings settings_;
    std::string folder_;
    GameServicesConfig config_;
    ProfileBook book_;
    bool initialized_ = false;
    bool debugLog_ = false;
    bool activated_ = false;
    bool signedIn_ = false;
    bool signInAsked_ = false;
    bool holdWrites_ = false;  // the stored file could not be read: never save over it
    std::string lastStoreError_;
    // Answers still on their way check this, so none reaches a client that is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};
