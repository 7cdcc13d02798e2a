#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/clients/game_services_client.h"

namespace test {

// A game-services client that writes down every call. It answers at once (sign-in by
// `signedIn`, reports with success) unless `holdAnswers` is set; then each answer waits until
// the test gives it with Reply.
class RecordingGameServices : public GameServicesClient {
  public:
    bool signedIn = false;
    bool holdAnswers = false;
    std::vector<std::string> calls;  // every call, with its arguments, in order
    std::vector<Answer> pending;     // held answers, oldest first
    std::vector<long long> scores;
    std::vector<std::string> leaderboards;
    std::vector<std::pair<std::string, double>> progress;
    std::vector<std::string> journal;  // "score N" and "progress ID", in the order sent

    GameServicesConfig BuildConfiguration(bool enableSavedGames) override {
        calls.push_back(std::string("BuildConfiguration savedGames=") +
                        (enableSavedGames ? "on" : "off"));
        return GameServicesConfig{enableSavedGames};
    }
    void Initialize(const GameServicesConfig& config) override {
        calls.push_back(std::string("Initialize savedGames=") + (config.savedGames ? "on" : "off"));
    }
    void SetDebugLog(bool enabled) override {
        calls.push_back(std::string("SetDebugLog ") + (enabled ? "on" : "off"));
    }
    void Activate() override { calls.push_back("Activate"); }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(Answer answer) override {
        calls.push_back("SignIn");
        Give(std::move(answer), signedIn);
    }
    void ReportScore(long long score, const std::string& id, Answer answer) override {
        calls.push_back("ReportScore " + std::to_string(score) + " " + id);
        scores.push_back(score);
        leaderboards.push_back(id);
        journal.push_back("score " + std::to_string(score));
        Give(std::move(answer), true);
    }
    void ReportProgress(const std::string& id, double value, Answer answer) override {
        std::ostringstream out;
        out << "ReportProgress " << id << " " << value;
        calls.push_back(out.str());
        progress.emplace_back(id, value);
        journal.push_back("progress " + id);
        Give(std::move(answer), true);
    }
    void ShowLeaderboard(const std::string& id) override {
        calls.push_back("ShowLeaderboard " + id);
    }

    // Gives the oldest held answer.
    void Reply(bool success) {
        ASSERT_FALSE(pending.empty()) << "no answer is waiting";
        Answer answer = std::move(pending.front());
        pending.erase(pending.begin());
        answer(success);
    }

  private:
    void Give(Answer answer, bool success) {
        if (holdAnswers) {
            pending.push_back(std::move(answer));
        } else if (answer) {
            answer(success);
        }
    }
};

}  // namespace test
