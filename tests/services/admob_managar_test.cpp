/*
 * Runs the whole game with a recording client in place of the ad network and checks how video
 * events turn into ad requests, log lines and stars. Game puts the client in before the ad wrapper
 * starts, then runs on to the dashboard. The tests fire the client's events by hand and look at
 * its list of calls, the star count, the flying star objects and the stored preferences. A star
 * needs both the player's request in GS and a reward event, and it is granted when the video
 * closes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/prefs.h"
#include "recording_rewarded_video.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/play/playing_ui.h"
#include "services/admob_managar.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace {

using services_test::RecordingRewardedVideo;

// The whole game handed over to the dashboard, with the ad wrapper on a recording client from
// its start on.
struct Game {
    test::GameRunner runner;
    std::shared_ptr<RecordingRewardedVideo> client = std::make_shared<RecordingRewardedVideo>();

    // The test switch and the client must be set between the boot and the first frames, because
    // the wrapper's start reads the ids and registers its handlers on the client. The wait gives
    // up after 600 frames, and the last check then reports a dashboard that never came.
    explicit Game(bool testing = false) {
        runner.BootGame();
        EXPECT_TRUE(AdmobManagar::Inst);
        AdmobManagar::Inst->isTesting = testing;
        AdmobManagar::Inst->client = client;
        for (int i = 0; i < 60 * 10 && !runner.HandedOver(); ++i) runner.Frames(1);
        runner.Frames(2);
        EXPECT_TRUE(DashboardScript::Inst);
    }
    AdmobManagar& ads() { return *AdmobManagar::Inst; }
    GS& gs() { return *GS::Inst; }
    bool Logged(const std::string& line) { return runner.engine().log().Contains(line); }
    int FlyingStars() {
        int n = 0;
        for (auto& root : runner.engine().roots()) n += CountNamed(*root, "FlyingStar");
        return n;
    }
    static int CountNamed(const engine::GameObject& o, const std::string& name) {
        // An object already destroyed but still in the tree counts as 0, though its children are
        // still searched.
        int n = o.name() == name && !o.destroyed();
        for (auto& child : o.children()) n += CountNamed(*child, name);
        return n;
    }
    // One video as the network plays it: opened, started, rewarded (when given), closed.
    void Play(bool rewarded, double amount = 1, const std::string& type = "star") {
        // The order matters: Started clears the reward flag, Rewarded raises it, and Closed grants
        // the star if it is up.
        client->Opened();
        client->Started();
        if (rewarded) client->Rewarded(amount, type);
        client->Closed();
    }
    // Reads the preferences file itself, not the running game's count. A missing file, text that
    // does not parse and an absent "Star" key all give nullopt, which equals no number in a
    // comparison.
    std::optional<int> StoredStars() {
        auto text = engine::ReadFile(runner.platform().prefsPath());
        if (!text) return std::nullopt;
        auto parsed = engine::Prefs::Parse(*text);
        auto* values = std::get_if<0>(&parsed);
        if (!values || !values->count("Star")) return std::nullopt;
        return std::get<int>(values->at("Star"));
    }
};

TEST(AdmobManagar, StartInitialisesRegistersTheSevenHandlersAndLoadsWithTheChosenIds) {
    struct Case {
        bool testing;
        std::string app, unit;
    };
    const Case cases[] = {
        {true, "ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544/5224354917"},
        {false, "ca-app-pub-unbroken~rewarded-app", "ca-app-pub-unbroken/rewarded-star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testing);
        Game g(c.testing);
        // The whole list is compared, so the order counts too: initialise first, then the
        // handlers, and the load last, with no other call before the dashboard is up.
        EXPECT_EQ(g.client->calls,
                  (std::vector<std::string>{"Initialize " + c.app, "On loaded", "On failed",
                                            "On opening", "On started", "On rewarded", "On closed",
                                            "On left", "LoadAd " + c.unit}));
        EXPECT_EQ(g.ads().rewardBasedVideo, g.client.get());
    }
}

TEST(AdmobManagar, EveryEventWritesItsLine) {
    Game g;
    g.client->Loaded();
    g.client->FailedToLoad("No fill");
    g.client->Opened();
    g.client->Started();
    g.client->Rewarded(10, "coins");
    // The two amounts pin the number format: 10 is written without decimals and 2.5 keeps its
    // fraction.
    g.client->Rewarded(2.5, "star");
    g.client->Closed();
    g.client->LeftApplication();
    for (const char* line :
         {"HandleRewardBasedVideoLoaded event received",
          "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
          "HandleRewardBasedVideoOpened event received",
          "HandleRewardBasedVideoStarted event received",
          "HandleRewardBasedVideoRewarded event received for 10 coins",
          "HandleRewardBasedVideoRewarded event received for 2.5 star",
          "HandleRewardBasedVideoClosed event received",
          "HandleRewardBasedVideoLeftApplication event received"})
        EXPECT_TRUE(g.Logged(line)) << line;
}

TEST(AdmobManagar, OneStarForARewardedAndClosedVideoWhateverTheAmount) {
    struct Case {
        const char* name;
        bool asked;  // the player asked for the video
        bool rewarded;
        double amount;
        int gained;
        int loads;  // load requests after the start's
    };
    // A reward makes for two loads and a close without one for a single load, whether or not the
    // player asked. In "ten still one" the amount 10 raises the count by 1; in "not asked for" the
    // reward still brings two loads but no star.
    const Case cases[] = {
        {"one", true, true, 1, 1, 2},
        {"ten still one", true, true, 10, 1, 2},
        {"fraction", true, true, 0.5, 1, 2},
        {"closed early", true, false, 1, 0, 1},
        {"not asked for", false, true, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.gs().isRewardVideo = c.asked;
        const int before = g.gs().starCount;
        const int loadsBefore = g.client->Count("LoadAd ca-app-pub-unbroken/rewarded-star");
        g.Play(c.rewarded, c.amount);
        EXPECT_EQ(g.gs().starCount, before + c.gained);
        EXPECT_EQ(g.client->Count("LoadAd ca-app-pub-unbroken/rewarded-star") - loadsBefore,
                  c.loads);
        EXPECT_EQ(g.ads().isGotReward, c.rewarded) << "only the next start clears it";
    }
}

TEST(AdmobManagar, ARewardFromAnEarlierVideoDoesNotCarryIntoTheNext) {
    Game g;
    g.gs().isRewardVideo = true;
    // Starting from 5 stars, the first close gives 6 and the second 7, since closing clears
    // neither the flag nor the request. The last video's start drops the flag, so its close leaves
    // 7.
    const int before = g.gs().starCount;
    g.Play(true);
    g.client->Closed();  // a second close with no start between: the reward flag is still up
    EXPECT_EQ(g.gs().starCount, before + 2);
    g.Play(false);
    EXPECT_EQ(g.gs().starCount, before + 2) << "the next start cleared the flag";
}

TEST(AdmobManagar, ShowPlaysOnlyWhenAskedForAndLoaded) {
    struct Case {
        const char* name;
        bool asked, loaded;
        int shows, loads;
    };
    const Case cases[] = {
        {"asked and loaded", true, true, 1, 0},
        {"asked, nothing loaded", true, false, 0, 1},
        {"not asked, loaded", false, true, 0, 0},
        {"not asked, nothing loaded", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.gs().isRewardVideo = c.asked;
        g.client->loaded = c.loaded;
        const size_t calls = g.client->calls.size();
        g.ads().ShowRewardBasedVideo();
        EXPECT_EQ(g.client->Count("Show"), c.shows);
        // The growth of the whole list is compared, so a call of another kind would show. Asking
        // with nothing loaded adds one call, and it is not "Show".
        EXPECT_EQ(g.client->calls.size() - calls, static_cast<size_t>(c.shows + c.loads));
    }
}

TEST(AdmobManagar, AFailedFirstLoadIsNotRetriedSoNoVideoIsThereForTheRun) {
    Game g;
    g.client->FailedToLoad("Network unreachable");
    const size_t calls = g.client->calls.size();
    // Time is let pass so that a delayed retry would show up as a longer list of calls.
    g.runner.Advance(5);
    EXPECT_FALSE(g.ads().VideoLoaded());
    EXPECT_EQ(g.client->calls.size(), calls) << "nothing asked again on its own";
}

TEST(AdmobManagar, TheGrantFliesAStarHalfASecondLaterOnTheDashboardOnly) {
    Game g;
    g.gs().isRewardVideo = true;
    g.runner.Advance(4);  // past any daily star
    const int before = g.gs().starCount;
    g.Play(true);
    EXPECT_EQ(g.gs().starCount, before + 1);
    // Counted from the grant, the checks fall at 0.4 s with no star, 0.6 s with one in flight, and
    // 2.7 s with the star gone and the counter raised. The count in GS goes up at once; only the
    // shown text lags behind.
    g.runner.Advance(0.4);
    EXPECT_EQ(g.FlyingStars(), 0) << "not before half a second";
    g.runner.Advance(0.2);
    ASSERT_EQ(g.FlyingStars(), 1);
    engine::GameObject* star = g.runner.Find("FlyingStar");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->parent(), &DashboardScript::Inst->uiParent->gameObject());
    EXPECT_EQ(DashboardScript::Inst->starTxt->text(), std::to_string(before))
        << "the counter waits for the star";
    g.runner.Advance(2.1);
    EXPECT_EQ(DashboardScript::Inst->starTxt->text(), std::to_string(before + 1));
    EXPECT_EQ(g.FlyingStars(), 0);
}

TEST(AdmobManagar, TheGrantFliesAStarOnTheInPlayDisplayDuringPlay) {
    Game g;
    g.gs().isRewardVideo = true;
    g.runner.engine().LoadScene("Play");
    // The scene is swapped at the end of a frame, so PlayingUI exists, and the dashboard is gone,
    // only after these frames.
    g.runner.Frames(2);
    ASSERT_TRUE(PlayingUI::Inst);
    ASSERT_FALSE(DashboardScript::Inst);
    const int before = g.gs().starCount;
    g.Play(true);
    g.runner.Advance(0.6);
    engine::GameObject* star = g.runner.Find("FlyingStar");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->parent(), &PlayingUI::Inst->gameObject());
    EXPECT_EQ(g.FlyingStars(), 1);
    g.runner.Advance(2.1);
    EXPECT_EQ(PlayingUI::Inst->Star->text(), std::to_string(before + 1));
}

TEST(AdmobManagar, AGrantAsTheDashboardLeavesAddsTheStarButFliesNone) {
    Game g;
    g.gs().isRewardVideo = true;
    const int before = g.gs().starCount;
    // No frame runs between this request and the video, so the grant still meets the outgoing
    // dashboard. Its delayed star goes with it, while the count in GS outlives the scene change.
    g.runner.engine().LoadScene("Play");
    g.Play(true);  // the dashboard is replaced at the end of this frame, before its star
    g.runner.Advance(1);
    EXPECT_EQ(g.runner.engine().sceneName(), "Play");
    EXPECT_EQ(g.gs().starCount, before + 1);
    EXPECT_EQ(g.FlyingStars(), 0) << "the play scene did not ask for one";
}

TEST(AdmobManagar, TheGrantedStarIsStoredOnlyByTheNextPause) {
    Game g;
    g.gs().isRewardVideo = true;
    const int before = g.gs().starCount;
    g.Play(true);
    g.runner.Frames(2);
    // Frames alone write nothing. The file must already hold the old count here, since a missing
    // value would fail the comparison.
    EXPECT_EQ(g.StoredStars(), before);
    g.runner.Pause();
    EXPECT_EQ(g.StoredStars(), before + 1);
}

}  // namespace
