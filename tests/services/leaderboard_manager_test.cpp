/*
 * Runs the whole game with a recording client behind LeaderboardManager and checks the start
 * sequence, the splash's sign-in request and the calls that follow. The Game fixture installs the
 * client before the first frame, holds back its answers and steps until the splash has asked for
 * the sign-in. Tests then release answers with Reply, set the signed-in flag where they need it,
 * and compare the calls made after that point. Results that reach no caller are checked through
 * log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/admob_managar.h"
#include "services/gpgs_ids.h"
#include "services/leaderboard_manager.h"
#include "support/game_runner.h"
#include "support/recording_game_services.h"

namespace {

using test::RecordingGameServices;

// The whole game, with the leaderboard wrapper talking to a recording client from its start on.
struct Game {
    test::GameRunner runner;
    std::shared_ptr<RecordingGameServices> client = std::make_shared<RecordingGameServices>();
    std::vector<std::string> start;  // calls made by the end of the first frame

    explicit Game(bool testing = false) {
        // Held answers stay in the client's pending list until a test calls Reply, so a test can
        // look at the state both before and after an answer.
        client->holdAnswers = true;
        runner.BootGame();
        EXPECT_TRUE(LeaderboardManager::Inst);
        EXPECT_TRUE(AdmobManagar::Inst) << "the ad wrapper exists before the start";
        // The flag decides whether the start turns the debug log on or off, so it has to be set
        // before the first frame runs.
        AdmobManagar::Inst->isTesting = testing;
        LeaderboardManager::Inst->client = client;
        runner.Frames(1);
        start = client->calls;
        // The splash asks for the sign-in on its way to the next scene.
        for (int i = 0; i < 60 * 10 && !AskedToSignIn(); ++i) runner.Frames(1);
        // The wait above ends after 600 frames at the latest, so a splash that never asks fails
        // here instead of looping forever.
        EXPECT_TRUE(AskedToSignIn());
    }
    bool AskedToSignIn() const {
        return std::count(client->calls.begin(), client->calls.end(), "SignIn") > 0;
    }
    LeaderboardManager& board() { return *LeaderboardManager::Inst; }
    bool Logged(const std::string& line) { return runner.engine().log().Contains(line); }
    // Calls made after the start sequence and the splash's sign-in request.
    std::vector<std::string> Later() {
        // The first five entries are the four start calls and SignIn. Taking the smaller of five
        // and the size keeps the iterator inside a shorter list and gives an empty result.
        return {client->calls.begin() + std::min<size_t>(5, client->calls.size()),
                client->calls.end()};
    }
};

TEST(LeaderboardManager, StartConfiguresInitialisesSetsTheLogAndActivatesInOrder) {
    // The testing flag changes just the third call; the order and the other entries are the same
    // in both passes.
    for (bool testing : {false, true}) {
        SCOPED_TRACE(testing);
        Game g(testing);
        EXPECT_EQ(g.client->calls,
                  (std::vector<std::string>{
                      "BuildConfiguration savedGames=on", "Initialize savedGames=on",
                      testing ? "SetDebugLog on" : "SetDebugLog off", "Activate", "SignIn"}))
            << "the splash asks for the sign-in once, after the start";
        g.runner.Frames(3);
        EXPECT_EQ(g.client->calls.size(), 5u) << "no second sign-in request";
    }
}

TEST(LeaderboardManager, LeaderboardIdComesFromTheConsoleIds) {
    Game g;
    EXPECT_EQ(g.board().leaderBoard_id, GPGSIds::leaderboard_leaderboard);
    // The check above compares two names for one value, so it would also pass if the constant held
    // this text; this line rules that out.
    EXPECT_NE(g.board().leaderBoard_id, "quillon_leaderboard");
}

TEST(LeaderboardManager, SignInAnswerIsLogged) {
    struct Case {
        bool success;
        const char* line;
        const char* notLine;
    };
    const std::vector<Case> cases = {
        {true, "Social User Authenticate Success !!!", "Social User Authenticate Error !!"},
        {false, "Social User Authenticate Error !!", "Social User Authenticate Success !!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Game g;
        ASSERT_EQ(g.client->pending.size(), 1u);
        // The sign-in is already pending here, so a line logged at the request rather than at the
        // answer would be caught.
        EXPECT_FALSE(g.Logged(c.line)) << "nothing before the answer";
        g.client->Reply(c.success);
        EXPECT_TRUE(g.Logged(c.line));
        EXPECT_FALSE(g.Logged(c.notLine));
        EXPECT_TRUE(g.Later().empty()) << "nothing follows the answer";
    }
}

TEST(LeaderboardManager, ScoreReportAnswerIsLogged) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success);
        Game g;
        // The sign-in is answered first, so that the later Reply is the answer to the score
        // report.
        g.client->Reply(true);
        g.client->signedIn = true;
        // The score is larger than a 32-bit integer can hold, so a narrowing anywhere on the way
        // to the client would change the recorded digits.
        g.board().ReportScore(123456789012LL);
        EXPECT_EQ(g.Later(),
                  (std::vector<std::string>{"ReportScore 123456789012 " +
                                            std::string(GPGSIds::leaderboard_leaderboard)}));
        g.client->Reply(success);
        EXPECT_EQ(g.Logged("Reported score success"), success);
        EXPECT_EQ(g.Logged("Reported score failed"), !success);
    }
}

TEST(LeaderboardManager, SignedInOperations) {
    Game g;
    g.client->Reply(true);
    g.client->signedIn = true;
    const std::string board = GPGSIds::leaderboard_leaderboard;
    EXPECT_TRUE(g.board().googleAuthenitcated());
    g.board().UnLockAchivement(GPGSIds::achievement_king);
    // The repeated unlock must reach the client again, which shows that the manager does not
    // remember what it has already sent.
    g.board().UnLockAchivement(GPGSIds::achievement_king);
    // With a signed-in user the combined calls go straight to the report or the leaderboard, and
    // the expected list has no further SignIn.
    g.board().AuthenticateANDReport(41);
    g.board().AuthenticateANDShowLeaderboard();
    g.board().ShowLeaderboard();
    const std::string king = GPGSIds::achievement_king;
    EXPECT_EQ(g.Later(), (std::vector<std::string>{
                             "ReportProgress " + king + " 200", "ReportProgress " + king + " 200",
                             "ReportScore 41 " + board, "ShowLeaderboard " + board,
                             "ShowLeaderboard " + board}))
        << "progress 200 on every unlock, also when already sent; one leaderboard, not the list";
    g.client->Reply(false);
    EXPECT_FALSE(g.Logged("Reported score failed")) << "a failed unlock is silent";
}

TEST(LeaderboardManager, SignedOutNothingButADirectScoreReportReachesTheClient) {
    Game g;
    g.client->Reply(false);
    EXPECT_FALSE(g.board().googleAuthenitcated());
    g.board().UnLockAchivement(GPGSIds::achievement_begginer);
    g.board().AuthenticateANDReport(12);
    g.board().AuthenticateANDShowLeaderboard();
    // Three calls have been made by now and none left a trace, so each of them tests the sign-in
    // before it reaches the client.
    EXPECT_TRUE(g.Later().empty());
    g.board().ReportScore(12);
    EXPECT_EQ(g.Later(), (std::vector<std::string>{"ReportScore 12 " +
                                                   std::string(GPGSIds::leaderboard_leaderboard)}))
        << "the score report has no sign-in test of its own";
}

TEST(LeaderboardManager, SignInIsNeverAskedAgain) {
    Game g;
    g.client->Reply(false);
    g.board().AuthenticateANDReport(3);
    g.board().AuthenticateANDShowLeaderboard();
    g.board().UnLockAchivement(GPGSIds::achievement_master);
    g.runner.Frames(5);
    int signIns = 0;
    // Each comparison adds 0 or 1. The splash's own request is part of the count, so a total of 1
    // means that none of the calls above asked again.
    for (const auto& call : g.client->calls) signIns += call == "SignIn";
    EXPECT_EQ(signIns, 1);
}

}  // namespace
