/*
 * Runs the whole game against a recording client and checks what FirebaseManager sends to it and
 * when. The Game fixture puts the client in place between boot and the first frame, and each test
 * then gives the dependency answer by hand through Reply. Events enter either through GS::Inst or
 * directly through the manager, and the outcome is read from the recorded calls, the recorded
 * events and the log. The manager and GS::Inst are reached through globals, so a Game has to be
 * built before either is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/json_object.h"
#include "services/firebase_manager.h"
#include "state/gs.h"
#include "support/game_runner.h"
#include "support/recording_analytics.h"

namespace {

using services_test::RecordingAnalytics;

// The whole game, with the analytics wrapper talking to a recording client from its start on.
struct Game {
    test::GameRunner runner;
    std::shared_ptr<RecordingAnalytics> client = std::make_shared<RecordingAnalytics>();

    Game() {
        runner.BootGame();
        EXPECT_TRUE(FirebaseManager::Inst);
        // The swap has to come before the first frame, because the dependency check is asked when
        // the scene starts. With a later swap the recording would lack its first call.
        FirebaseManager::Inst->client = client;
        runner.Frames(1);
    }
    FirebaseManager& manager() { return *FirebaseManager::Inst; }
    std::vector<std::string> log() {
        // Returns a copy, so iterators found in it stay valid while the game goes on logging.
        const auto& lines = runner.engine().log().lines();
        return {lines.begin(), lines.end()};
    }
    // Counts lines rather than occurrences: a line that holds the text twice still adds one.
    int LinesContaining(const std::string& part) {
        const auto lines = log();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) {
            return l.find(part) != std::string::npos;
        }));
    }
};

TEST(FirebaseManager, AvailableDependenciesSetTheClientUpInOrder) {
    Game g;
    EXPECT_EQ(g.client->calls, std::vector<std::string>{"CheckAndFixDependencies"})
        << "the check is asked when the scene starts, and nothing else yet";
    EXPECT_FALSE(g.manager().firebaseInitialized);
    EXPECT_EQ(g.manager().dependencyStatus, DependencyStatus::UnavailableOther)
        << "unavailable for another reason until the answer";

    // No frame runs between this answer and the checks below, so the whole set-up has to happen
    // inside the reply.
    g.client->Reply(DependencyStatus::Available);
    EXPECT_EQ(g.client->calls,
              (std::vector<std::string>{
                  "CheckAndFixDependencies", "SetAnalyticsCollectionEnabled on",
                  "SetUserProperty sign_up_method=Google", "SetUserId uber_user_510",
                  "SetMinimumSessionDuration 10", "SetSessionTimeoutDuration 1800"}));
    EXPECT_TRUE(g.manager().firebaseInitialized);
    EXPECT_EQ(g.manager().dependencyStatus, DependencyStatus::Available);
    const auto lines = g.log();
    const auto enabling = std::find(lines.begin(), lines.end(), "Enabling data collection.");
    const auto properties = std::find(lines.begin(), lines.end(), "Set user properties.");
    ASSERT_NE(enabling, lines.end());
    // Both lines must be found before they are compared. A missing second line would leave its
    // iterator at the end, and the order check would then pass.
    ASSERT_NE(properties, lines.end());
    EXPECT_LT(enabling, properties);
    EXPECT_EQ(g.LinesContaining("Could not resolve"), 0);
}

TEST(FirebaseManager, SurvivesSceneLoadsAsTheSameInstance) {
    Game g;
    FirebaseManager* first = FirebaseManager::Inst.get();
    // Each load is followed by frames, so that a manager created or started again by the new scene
    // would show up as a different pointer or a second dependency check.
    g.runner.engine().LoadScene("Dashboard");
    g.runner.Frames(2);
    g.runner.engine().LoadScene("Play");
    g.runner.Frames(2);
    EXPECT_EQ(FirebaseManager::Inst.get(), first);
    EXPECT_EQ(g.client->calls.size(), 1u) << "the dependency check is asked once per run";
}

TEST(FirebaseManager, EventBeforeTheAnswerIsLostAndNotSentLater) {
    Game g;
    GS::Inst->CustomeEvents("Store");
    g.client->Reply(DependencyStatus::Available);
    // These frames give a queued event the chance to go out late, which would make the next check
    // fail.
    g.runner.Frames(2);
    EXPECT_TRUE(g.client->events.empty()) << "nothing is queued for later";
    GS::Inst->CustomeEvents("Rules");
    // The reply also recorded set-up calls, but Names() lists events alone, so the one sent after
    // the answer is the whole list.
    EXPECT_EQ(g.client->Names(), std::vector<std::string>{"Rules"});
}

TEST(FirebaseManager, FailedCheckLogsOneErrorLineAndDropsEveryEvent) {
    const DependencyStatus failures[] = {DependencyStatus::UnavailableMissing,
                                         DependencyStatus::UnavailableDisabled,
                                         DependencyStatus::UnavailableOther};
    for (DependencyStatus status : failures) {
        SCOPED_TRACE(DependencyStatusName(status));
        // A new game for each status gives an unanswered check and an empty count of error lines,
        // so the exact counts below hold on each pass.
        Game g;
        g.client->Reply(status);
        for (const char* name : {"Level", "Store", "Share", "BottomPlay"})
            GS::Inst->CustomeEvents(name);
        engine::JsonObject params;
        params.Set("level", 3);
        // The direct call with parameters covers the other way in, which does not pass through
        // GS::Inst.
        g.manager().CustomeEvents("Play", &params);
        g.runner.Frames(3);
        EXPECT_TRUE(g.client->events.empty());
        EXPECT_EQ(g.client->calls.size(), 1u) << "no set-up step ran";
        EXPECT_FALSE(g.manager().firebaseInitialized);
        EXPECT_EQ(g.manager().dependencyStatus, status);
        EXPECT_EQ(g.LinesContaining("Could not resolve all Firebase dependencies"), 1);
        // Searching for the prefix together with the name ties the status to the error line, so a
        // status named elsewhere in the log is not counted.
        EXPECT_EQ(g.LinesContaining(std::string("dependencies: ") + DependencyStatusName(status)),
                  1)
            << "the line names the status";
        EXPECT_EQ(g.LinesContaining("Enabling data collection."), 0);
    }
}

TEST(FirebaseManager, ParameterObjectGoesOutAsOneDataParameter) {
    struct Case {
        const char* name;
        // A function rather than a ready object, because the order of the Set calls is part of
        // what is tested. Setting mode, level, then mode again must give mode first with its last
        // value.
        std::function<void(engine::JsonObject&)> fill;
        std::vector<std::string> call;
    };
    const std::vector<Case> cases = {
        {"two entries",
         [](engine::JsonObject& o) {
             o.Set("level", 12);
             o.Set("mode", "hint");
         },
         {"LogEvent Play data={\"level\":12,\"mode\":\"hint\"}"}},
        {"a key set again keeps its first place and takes the new value",
         [](engine::JsonObject& o) {
             o.Set("mode", "hint");
             o.Set("level", 12);
             o.Set("mode", "key");
         },
         {"LogEvent Play data={\"mode\":\"key\",\"level\":12}"}},
        {"an empty object is a bare event", [](engine::JsonObject&) {}, {"LogEvent Play"}},
        {"text that needs escaping stays one parameter",
         [](engine::JsonObject& o) { o.Set("note", "say \"hi\"\n"); },
         {"LogEvent Play data={\"note\":\"say \\\"hi\\\"\\n\"}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.client->Reply(DependencyStatus::Available);
        // Drops the check and the five set-up calls, so the whole remaining list can be compared
        // with the row.
        g.client->calls.clear();
        engine::JsonObject params;
        c.fill(params);
        g.manager().CustomeEvents("Play", &params);
        EXPECT_EQ(g.client->calls, c.call);
    }
}

TEST(FirebaseManager, GameStateFormWithAnObjectReachesTheWrapper) {
    Game g;
    g.client->Reply(DependencyStatus::Available);
    engine::JsonObject params;
    params.Set("a", 1);
    params.Set("b", true);
    GS::Inst->CustomeEvents("Custom", params);
    GS::Inst->CustomeEvents("Bare");
    EXPECT_EQ(g.client->calls.back(), "LogEvent Bare");
    // The second call from the end. The check, five set-up calls and two events make eight
    // entries, so this reads index 6, the event with parameters.
    EXPECT_EQ(g.client->calls[g.client->calls.size() - 2],
              "LogEvent Custom data={\"a\":1,\"b\":true}");
}

// Offline is tested twice: the game state never hands the event on, and the wrapper itself
// drops one that reaches it directly.
TEST(FirebaseManager, OfflineSendsNothingAtEitherTest) {
    Game g;
    g.client->Reply(DependencyStatus::Available);
    g.runner.platform().SetNetworkReachable(false);

    std::vector<std::string> handedOn;
    // The original function is copied out before it is replaced. Calling the member from inside
    // the new lambda would make the lambda call itself without end.
    auto wrapper = GS::Inst->analyticsEvents;
    GS::Inst->analyticsEvents = [&](const std::string& ename, const engine::JsonObject* obj) {
        handedOn.push_back(ename);
        wrapper(ename, obj);
    };
    GS::Inst->CustomeEvents("Store");
    EXPECT_TRUE(handedOn.empty()) << "the game state does not call the wrapper offline";

    // These calls go straight to the manager and past the lambda above, which is why handedOn
    // holds a single Store at the end and not three.
    g.manager().CustomeEvents("Store");
    engine::JsonObject params;
    params.Set("k", "v");
    g.manager().CustomeEvents("Store", &params);
    EXPECT_TRUE(g.client->events.empty()) << "the wrapper drops it too";

    g.runner.platform().SetNetworkReachable(true);
    GS::Inst->CustomeEvents("Store");
    EXPECT_EQ(handedOn, std::vector<std::string>{"Store"});
    EXPECT_EQ(g.client->Names(), std::vector<std::string>{"Store"}) << "and sends once back online";
}

}  // namespace
