/*
 * Plays rewarded videos through the running game with the local client and checks loading, events,
 * reward and drawing. Game boots to the first scene, and Watch asks for a video the way the
 * dashboard does; the tests then move time forward and read the log, the scene objects and the
 * last frame. A load answers some frames after it is asked for, and a reward reaches the star
 * count only when the video is closed. The UNBROKEN_ADS setting is process-wide, so AdsEnv changes
 * it before a game boots and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "engine/engine.h"
#include "screens/dashboard/dashboard_script.h"
#include "services/admob_managar.h"
#include "services/clients/local_rewarded_video.h"
#include "services/clients/video_screen.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace {

// Unset and empty both mean available, and case matters. A refused value gives an error text that
// names the variable, so the player knows which setting to correct.
TEST(LocalRewardedVideo, TheAdsSettingReadsAvailableOrUnavailable) {
    struct Case {
        const char* value;
        std::optional<AdsSetting> setting;
    };
    const Case cases[] = {
        {nullptr, AdsSetting::Available},     {"", AdsSetting::Available},
        {"available", AdsSetting::Available}, {"unavailable", AdsSetting::Unavailable},
        {"Unavailable", std::nullopt},        {"off", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const auto parsed = ParseAdsSetting(c.value);
        if (c.setting) {
            ASSERT_TRUE(std::holds_alternative<AdsSetting>(parsed));
            EXPECT_EQ(std::get<AdsSetting>(parsed), *c.setting);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_NE(std::get<std::string>(parsed).find("UNBROKEN_ADS"), std::string::npos);
        }
    }
}

// The ads setting for one test, put back afterwards.
class AdsEnv {
  public:
    explicit AdsEnv(const char* value) {
        // getenv's pointer may go stale once setenv runs, so the old value is copied into a string
        // first.
        if (const char* old = std::getenv("UNBROKEN_ADS")) old_ = old;
        ::setenv("UNBROKEN_ADS", value, 1);
    }
    ~AdsEnv() {
        // Unset and empty are different states, so a variable that was not there before is removed
        // again and not set to an empty text.
        if (old_)
            ::setenv("UNBROKEN_ADS", old_->c_str(), 1);
        else
            ::unsetenv("UNBROKEN_ADS");
    }

  private:
    std::optional<std::string> old_;
};

struct Game {
    test::GameRunner runner;
    explicit Game(bool network = true) {
        // Reachability is set before the boot because the game asks for its first video while
        // starting; half a second then passes so that the load has been answered when a test
        // begins.
        runner.platform().SetNetworkReachable(network);
        runner.BootToFirstScene();
        runner.Advance(0.5);
    }
    bool Logged(const std::string& line) { return runner.engine().log().Contains(line); }
    // Gives null when no video is showing; the screen hangs under the GameState object.
    engine::GameObject* Screen() {
        return runner.Find("GameState")->Find(VideoScreen::kObjectName);
    }
    void TapClose() {
        // Computes the button's place from the current screen size and taps its centre, so the
        // tests do not depend on fixed coordinates.
        const engine::Rect close = VideoScreen::CloseButton(runner.platform().ScreenSize());
        runner.Tap({close.x + close.w / 2, close.y + close.h / 2});
    }
    void Watch() {
        // The flag goes up before the video is shown, so it is already set when the video's events
        // come back.
        GS::Inst->isRewardVideo = true;
        AdmobManagar::Inst->ShowRewardBasedVideo();
    }
};

TEST(LocalRewardedVideo, LoadsAnswerAFewFramesLaterAndLogTheIds) {
    test::GameRunner runner;
    runner.BootGame();
    int frames = 0;
    // Stops on the very frame in which the load is requested, which lets the next checks see that
    // the video is not ready yet and is ready three frames later.
    while (!runner.engine().log().Contains("[local ads] load requested for unit "
                                           "ca-app-pub-unbroken/rewarded-star") &&
           frames < 600)
        runner.Frames(1), ++frames;
    ASSERT_LT(frames, 600);
    EXPECT_TRUE(runner.engine().log().Contains(
        "[local ads] initialised with app id ca-app-pub-unbroken~rewarded-app"));
    EXPECT_FALSE(AdmobManagar::Inst->VideoLoaded()) << "not in the same frame";
    runner.Frames(3);
    EXPECT_TRUE(AdmobManagar::Inst->VideoLoaded());
    EXPECT_TRUE(runner.engine().log().Contains("HandleRewardBasedVideoLoaded event received"));
}

TEST(LocalRewardedVideo, LoadsFailWithTheirReason) {
    struct Case {
        const char* name;
        bool network;
        const char* ads;
        const char* message;
    };
    const Case cases[] = {
        {"no network", false, "available", "network unreachable"},
        {"ads turned off", true, "unavailable", "no video to serve (UNBROKEN_ADS=unavailable)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must stand before the game: the setting has to be in place when the boot requests its
        // video. Being declared first, it is also restored last.
        AdsEnv env(c.ads);
        Game g(c.network);
        EXPECT_FALSE(AdmobManagar::Inst->VideoLoaded());
        EXPECT_TRUE(g.Logged(std::string("HandleRewardBasedVideoFailedToLoad event received with "
                                         "message: ") +
                             c.message));
        // Asking for a video after a failed load must do nothing, not put up an empty screen.
        g.Watch();
        g.runner.Frames(1);
        EXPECT_EQ(g.Screen(), nullptr) << "nothing shown";
    }
}

TEST(LocalRewardedVideo, APlayedOutVideoRewardsOnceClosedAndTouchesStayOffTheGame) {
    Game g;
    const int before = GS::Inst->starCount;
    g.Watch();
    ASSERT_NE(g.Screen(), nullptr);
    EXPECT_FALSE(AdmobManagar::Inst->VideoLoaded()) << "the shown video is used up";
    EXPECT_TRUE(g.Logged("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(g.Logged("HandleRewardBasedVideoStarted event received"));
    // 7.8 seconds bring no reward and 7.8 + 0.4 = 8.2 seconds do, so the end of the video lies
    // between the two.
    g.runner.Advance(7.8);
    EXPECT_FALSE(AdmobManagar::Inst->isGotReward) << "not before the end";
    engine::GameObject* menuPlay = g.runner.Find("PlayButton");
    // Taps where the menu's play button lies under the video. If the touch got through, level
    // selection would open, which is checked below.
    if (menuPlay) g.runner.Tap(engine::RectOf(*menuPlay).ScreenCenter());
    g.runner.Advance(0.4);
    EXPECT_TRUE(g.Logged("HandleRewardBasedVideoRewarded event received for 1 star"));
    EXPECT_TRUE(AdmobManagar::Inst->isGotReward);
    EXPECT_NE(g.Screen(), nullptr) << "stays until the player closes it";
    // The reward event has fired, but the star is added on closing; the count goes from before to
    // before + 1 after TapClose.
    EXPECT_EQ(GS::Inst->starCount, before);
    EXPECT_EQ(g.runner.engine().sceneName(), "Dashboard");
    EXPECT_EQ(g.runner.Find("LevelSelect"), nullptr) << "the tap under the video did nothing";
    g.TapClose();
    g.runner.Frames(1);
    EXPECT_EQ(g.Screen(), nullptr);
    EXPECT_TRUE(g.Logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(GS::Inst->starCount, before + 1);
}

TEST(LocalRewardedVideo, TheVideoShowsALevelBeingDrawnAndItsCountdown) {
    Game g;
    g.Watch();
    g.runner.Advance(3.5);
    const engine::DrawList& frame = g.runner.platform().lastFrame();
    int lines = 0;
    bool countdown = false;
    for (const auto& cmd : frame.commands) {
        // Looks just at what the video drew, since the game below may draw lines of its own. After
        // 3.5 seconds the countdown reads 5, the remaining time of about 4.5 rounded up.
        if (cmd.source != VideoScreen::kObjectName) continue;
        lines += cmd.kind == engine::DrawCommand::Kind::Polyline;
        countdown = countdown || cmd.text == "Reward in 5 s";
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(countdown);
    ASSERT_FALSE(frame.commands.empty());
    EXPECT_EQ(frame.commands.back().source, VideoScreen::kObjectName) << "drawn over everything";
}

}  // namespace
