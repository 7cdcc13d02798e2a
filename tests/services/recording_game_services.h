/*
 * Stands in for the game services client so that a test can check the exact calls and decide when
 * and how they are answered. Calls are written down as lines of text in the order they arrive, and
 * the answers of sign-in and reports wait in a queue until Reply gives them, oldest first.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "services/clients/game_services_client.h"

namespace services_test {

// A game-services client that writes down every call and holds the answers until the test
// gives them.
class RecordingGameServices : public GameServicesClient {
  public:
    std::vector<std::string> calls;
    std::vector<Answer> pending;
    // Set by the test. Reply does not change it, so a test that answers a sign-in with true has to
    // set this as well.
    bool signedIn = false;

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
        pending.push_back(std::move(answer));
    }
    void ReportScore(long long score, const std::string& id, Answer answer) override {
        calls.push_back("ReportScore " + std::to_string(score) + " " + id);
        pending.push_back(std::move(answer));
    }
    void ReportProgress(const std::string& id, double progress, Answer answer) override {
        // A stream writes 200.0 as "200", while std::to_string would give "200.000000"; expected
        // lines use the short form.
        std::ostringstream out;
        out << "ReportProgress " << id << " " << progress;
        calls.push_back(out.str());
        pending.push_back(std::move(answer));
    }
    void ShowLeaderboard(const std::string& id) override {
        calls.push_back("ShowLeaderboard " + id);
    }

    // Gives the oldest held answer.
    void Reply(bool success) {
        ASSERT_FALSE(pending.empty()) << "no answer is waiting";
        // The answer is taken out of the list before it runs, because it may call the client again
        // and add a new entry to the same list.
        Answer answer = std::move(pending.front());
        pending.erase(pending.begin());
        answer(success);
    }
};

}  // namespace services_test
