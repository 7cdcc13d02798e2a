#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "board/main_script.h"
#include "core/stroke_rules.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "services/clients/game_services_client.h"
#include "services/leaderboard_manager.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace test {

// A game-services client that records what the game sends and answers at once.
class RecordingGameServices : public GameServicesClient {
  public:
    bool signedIn = false;
    std::vector<long long> scores;
    std::vector<std::string> leaderboards;
    std::vector<std::pair<std::string, double>> progress;
    std::vector<std::string> journal;  // "score N" and "progress ID", in the order sent

    GameServicesConfig BuildConfiguration(bool enableSavedGames) override {
        return {enableSavedGames};
    }
    void Initialize(const GameServicesConfig&) override {}
    void SetDebugLog(bool) override {}
    void Activate() override {}
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(Answer answer) override {
        if (answer) answer(signedIn);
    }
    void ReportScore(long long score, const std::string& id, Answer answer) override {
        scores.push_back(score);
        leaderboards.push_back(id);
        journal.push_back("score " + std::to_string(score));
        if (answer) answer(true);
    }
    void ReportProgress(const std::string& id, double value, Answer answer) override {
        progress.emplace_back(id, value);
        journal.push_back("progress " + id);
        if (answer) answer(true);
    }
    void ShowLeaderboard(const std::string&) override {}
};

// The whole game booted headless, with one level open on the play scene. Game services go to a
// recording client.
class BoardFixture {
  public:
    std::shared_ptr<RecordingGameServices> client = std::make_shared<RecordingGameServices>();
    RecordingGameServices& services = *client;
    GameRunner runner;

    BoardFixture() { runner.BootToFirstScene(); }

    // Opens the play scene on the level of 0-based index `index` with the modes given.
    void Open(int index, bool hint = false, bool key = false) {
        ASSERT_TRUE(GS::Inst) << "the game state was not created at boot";
        ASSERT_TRUE(LeaderboardManager::Inst) << "the leaderboard wrapper was not created at boot";
        LeaderboardManager::Inst->client = client;
        BasicStuff::LeveleNo = index;
        GS::Inst->isHint = hint;
        GS::Inst->isKey = key;
        runner.engine().LoadScene("Play");
        runner.Frames(2);  // replaced at the end of the first frame, started in the second
        ASSERT_NE(runner.FindComponent<MainScript>(), nullptr);
    }

    MainScript& board() { return *runner.FindComponent<MainScript>(); }
    engine::GameObject* Dot(const std::string& name) {
        for (auto& dot : board().mapObject)
            if (dot && dot->name() == name) return dot.get();
        ADD_FAILURE() << "no dot " << name;
        return nullptr;
    }
    engine::Vec3 WorldOf(const std::string& name) { return Dot(name)->transform().position(); }
    engine::Vec2 ScreenOf(const std::string& name) { return runner.ScreenOf(Dot(name)); }
    // A screen point off the dots, over the backdrop.
    engine::Vec2 ScreenOfWorld(engine::Vec3 world) { return runner.ScreenOf(world); }

    void TapDot(const std::string& name) { runner.Tap(ScreenOf(name)); }

    engine::Vec3 FreeEnd() {
        return board().followline->GetPosition(static_cast<int>(board().tmpList.size()));
    }
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (auto& dot : board().tmpList) names.push_back(dot ? dot->name() : "?");
        return names;
    }
    // The dots of the stored solution, start dot first.
    static std::vector<std::string> SolutionPath(int index) {
        const auto& codes = BasicStuff::_pairLevel()[index];
        std::vector<std::string> path{std::string(core::FirstDotOf(codes.front()))};
        for (const auto& code : codes) path.emplace_back(core::SecondDotOf(code));
        return path;
    }
};

inline ::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    if ((a - b).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace test
