/*
 * Plays the hint and key popups of a running level through taps and checks what each choice does
 * to the stars, the mode flags, the level and the canvas distance. A popup ignores taps for its
 * first second and takes about a third of a second to turn away, so nearly every wait here is
 * measured against those two times. What follows a choice, be it a reload, the store or an alert,
 * is looked for once the closing is over. Results are read from the GS and BasicStuff state as
 * well as from the live components.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "play_ui_fixture.h"
#include "screens/dashboard/store_ui.h"
#include "screens/popups/alert_ui.h"
#include "screens/popups/hint_ui.h"
#include "screens/popups/key_ui.h"
#include "services/admob_managar.h"
#include "services/clients/video_screen.h"

namespace {

using test::PlayUiFixture;

constexpr int kLevel = 4;

// A level open with `stars` in hand and one help popup opened from its button, past its lock.
struct HelpGame : PlayUiFixture {
    explicit HelpGame(int stars, const char* button) {
        Open(kLevel);
        GS::Inst->starCount = stars;
        // The count is written straight into GS, so the counter's text has to be refreshed by hand
        // before a test compares it.
        display().setStarNumber();
        runner.Advance(0.5);  // past the first load of a video
        TapNamed(button);
        // Just past the one second in which the popup ignores taps; at 0.9 s it still does.
        runner.Advance(1.05);
    }
    AlertUI* Alert() { return runner.FindComponent<AlertUI>(); }
    // Gives an empty string when no alert is open, so a case that expects none simply compares
    // with "".
    std::string AlertText() {
        AlertUI* alert = Alert();
        return alert && alert->SubText ? alert->SubText->text() : std::string();
    }
    // Taps a button of the open popup and waits out its closing and the follow-up.
    void Choose(const std::string& button) {
        TapNamed(button);
        // The closing is still running at 0.25 s and over by 0.35 s; the two frames after it leave
        // room for a reload or a new popup.
        runner.Advance(0.35);
        runner.Frames(2);
    }
};

TEST(HelpPopups, PayingTakesTheStarsTurnsTheModeOnAndReloadsTheLevel) {
    // `stars` is the count in hand when the popup opens, `paid` tells whether it covers the price,
    // and an empty `alert` means that none may appear.
    struct Case {
        const char* name;
        const char* opener;
        const char* offer;
        int stars;
        bool paid;
        const char* alert;
    };
    const Case cases[] = {
        {"hint with 1", "HintButton", "UseHintButton", 1, true, ""},
        {"hint with 0", "HintButton", "UseHintButton", 0, false,
         "You do not have enough star to use hint!"},
        {"key with 3", "KeyButton", "UseKeyButton", 3, true, ""},
        {"key with 2", "KeyButton", "UseKeyButton", 2, false,
         "You do not have enough star to use key!"},
        {"key with 10", "KeyButton", "UseKeyButton", 10, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpGame g(c.stars, c.opener);
        const bool hint = std::string(c.opener) == "HintButton";
        // Having exactly the price is enough: 3 stars pay for a key and leave 0, 10 leave 7, while
        // 2 are refused and stay 2.
        const int price = hint ? 1 : 3;
        // This reference turns false once the display it points at is destroyed, which is how the
        // reload is noticed further down.
        engine::Ref<PlayingUI> before(&g.display());
        const int clicks = g.Clicks();
        // Tapped without Choose, because the charge and the counter must be right before the
        // closing has had time to run.
        g.TapNamed(c.offer);
        EXPECT_EQ(g.Clicks(), clicks + 1);
        const int after = c.paid ? c.stars - price : c.stars;
        EXPECT_EQ(GS::Inst->starCount, after) << "taken at the tap";
        EXPECT_EQ(g.display().Star->text(), std::to_string(after)) << "the counter at once";
        g.runner.Advance(0.35);
        g.runner.Frames(2);
        // The flags are read after the reload, so a paid mode has to outlive the display it was
        // bought on.
        EXPECT_EQ(GS::Inst->isHint, c.paid && hint);
        EXPECT_EQ(GS::Inst->isKey, c.paid && !hint);
        EXPECT_EQ(static_cast<bool>(before), !c.paid) << "paid: the level reloads";
        EXPECT_EQ(BasicStuff::LeveleNo, kLevel);
        EXPECT_EQ(g.AlertText(), c.alert);
        if (c.paid) {
            EXPECT_TRUE(g.board().currentSpark) << "the start dot is marked";
        }
        // Paid or refused, the popup itself is gone by now.
        EXPECT_EQ(g.runner.FindComponent<HintUI>(), nullptr);
        EXPECT_EQ(g.runner.FindComponent<KeyUI>(), nullptr);
    }
}

TEST(HelpPopups, PayingAgainWhileTheModeIsOnChargesAgain) {
    for (const char* opener : {"HintButton", "KeyButton"}) {
        SCOPED_TRACE(opener);
        const bool hint = std::string(opener) == "HintButton";
        HelpGame g(10, opener);
        g.Choose(hint ? "UseHintButton" : "UseKeyButton");
        // The first payment has reloaded the level, so the next tap goes to the button of the new
        // display.
        g.runner.Advance(0.5);
        g.TapNamed(opener);
        g.runner.Advance(1.05);
        g.Choose(hint ? "UseHintButton" : "UseKeyButton");
        // Two payments from 10 stars: 10 - 1 - 1 = 8 for hints and 10 - 3 - 3 = 4 for keys.
        EXPECT_EQ(GS::Inst->starCount, hint ? 8 : 4);
    }
}

TEST(HelpPopups, TapsInTheFirstSecondDoNothing) {
    for (const char* opener : {"HintButton", "KeyButton"}) {
        SCOPED_TRACE(opener);
        // Uses the plain fixture because HelpGame waits out the very lock under test; the 10 stars
        // expected below are the count the level opens with.
        PlayUiFixture f;
        f.Open(kLevel);
        f.TapNamed(opener);
        f.runner.Advance(0.9);
        // Counted after the opener's own click, so only a sound from the two ignored taps could
        // change it.
        const int clicks = f.Clicks();
        const bool hint = std::string(opener) == "HintButton";
        f.TapNamed(hint ? "UseHintButton" : "UseKeyButton");
        f.TapNamed("CloseButton");
        // Longer than a closing takes, so a popup that had accepted either tap would be gone by
        // the check below.
        f.runner.Advance(0.5);
        EXPECT_EQ(f.Clicks(), clicks) << "no sound either";
        EXPECT_EQ(GS::Inst->starCount, 10);
        EXPECT_TRUE(hint ? static_cast<bool>(f.runner.FindComponent<HintUI>())
                         : static_cast<bool>(f.runner.FindComponent<KeyUI>()));
    }
}

TEST(HelpPopups, BackAndNotNowOnlyCloseAndATapWhileClosingIsNotCharged) {
    struct Case {
        const char* opener;
        const char* button;
        const char* offer;
    };
    const Case cases[] = {
        {"HintButton", "CloseButton", "UseHintButton"},
        {"HintButton", "LaterButton", "UseHintButton"},
        {"KeyButton", "CloseButton", "UseKeyButton"},
        {"KeyButton", "LaterButton", "UseKeyButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + c.button);
        HelpGame g(10, c.opener);
        engine::Ref<PlayingUI> before(&g.display());
        const int clicks = g.Clicks();
        g.TapNamed(c.button);
        // Three frames into the closing the popup still exists, so its offer button can be found
        // and tapped.
        g.runner.Frames(3);
        g.TapNamed(c.offer);  // within the closing
        // One click for the closing button and none for the offer tapped after it.
        EXPECT_EQ(g.Clicks(), clicks + 1);
        g.runner.Advance(0.4);
        EXPECT_EQ(GS::Inst->starCount, 10);
        EXPECT_FALSE(GS::Inst->isHint || GS::Inst->isKey);
        // Without a payment there is no reload, so the display is the same object as before.
        EXPECT_TRUE(before) << "the level goes on";
        EXPECT_EQ(g.Alert(), nullptr);
        EXPECT_EQ(g.runner.FindComponent<HintUI>(), nullptr);
        EXPECT_EQ(g.runner.FindComponent<KeyUI>(), nullptr);
        EXPECT_EQ(g.display()._canvas->planeDistance, PlayingUI::kFarDistance);
    }
}

TEST(HelpPopups, ThePopupBringsTheCanvasNearAndTurnsAwayInAThirdOfASecond) {
    HelpGame g(10, "HintButton");
    EXPECT_EQ(g.display()._canvas->planeDistance, PlayingUI::kNearDistance);
    g.TapNamed("CloseButton");
    // The two waits add up to 0.35 s: the popup must still be there at 0.25 s and be gone one
    // frame after the second wait.
    g.runner.Advance(0.25);
    ASSERT_NE(g.runner.FindComponent<HintUI>(), nullptr) << "still turning";
    g.runner.Advance(0.1);
    g.runner.Frames(1);
    EXPECT_EQ(g.runner.FindComponent<HintUI>(), nullptr);
    EXPECT_EQ(g.display()._canvas->planeDistance, PlayingUI::kFarDistance);
}

TEST(HelpPopups, TheKeyPopupsStoreOpensTheStoreOverTheBoard) {
    // One star is too few for a key, which shows that the way to the store does not depend on the
    // price.
    HelpGame g(1, "KeyButton");
    g.Choose("StoreButton");
    StoreUI* store = g.runner.FindComponent<StoreUI>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->gameObject().parent(), &g.display().gameObject());
    // A popup that closes with nothing after it sends the canvas back to the far distance; one
    // followed by the store must not.
    EXPECT_EQ(g.display()._canvas->planeDistance, PlayingUI::kNearDistance)
        << "the store that follows the popup stays in front of the board";
    EXPECT_EQ(GS::Inst->starCount, 1);
    EXPECT_EQ(g.runner.engine().sceneName(), "Play");
}

TEST(HelpPopups, WatchingAVideoFromTheHintPopupFliesOneStarIn) {
    HelpGame g(0, "HintButton");
    ASSERT_TRUE(AdmobManagar::Inst->VideoLoaded()) << "the local network served one at start";
    g.Choose("WatchVideoButton");
    EXPECT_TRUE(GS::Inst->isRewardVideo);
    engine::GameObject* video = g.runner.Find("GameState")->Find("RewardedVideoScreen");
    ASSERT_NE(video, nullptr) << "the video plays over the board";
    EXPECT_EQ(g.Alert(), nullptr);
    g.runner.Advance(8.1);
    // The video's close button is located by a rectangle worked out from the screen size, so the
    // tap goes to the middle of it.
    const engine::Vec2 screen = g.runner.platform().ScreenSize();
    const engine::Rect close = VideoScreen::CloseButton(screen);
    g.runner.Tap({close.x + close.w / 2, close.y + close.h / 2});
    g.runner.Frames(1);
    // The star is credited at once while the text waits for the flight: the star is in the air
    // after 0.6 s and has landed 2.1 s later.
    EXPECT_EQ(GS::Inst->starCount, 1);
    EXPECT_EQ(g.display().Star->text(), "0") << "until the star lands";
    g.runner.Advance(0.6);
    ASSERT_NE(g.runner.Find("PlayingUI")->Find("FlyingStar"), nullptr);
    g.runner.Advance(2.1);
    EXPECT_EQ(g.display().Star->text(), "1");
}

TEST(HelpPopups, WatchingWithoutAVideoShowsTheAlertAfterClosing) {
    test::GameRunner runner;
    // The network must be gone before the boot, since a video is loaded at the start; that is why
    // this test drives a bare runner.
    runner.platform().SetNetworkReachable(false);  // the first load of the run fails
    runner.BootToFirstScene();
    BasicStuff::LeveleNo = kLevel;
    runner.engine().LoadScene("Play");
    runner.Advance(0.5);
    ASSERT_FALSE(AdmobManagar::Inst->VideoLoaded());
    // A failed ASSERT in here leaves only the lambda, so the test itself goes on after a missing
    // button.
    auto tap = [&](const std::string& name) {
        engine::GameObject* object = runner.Find(name);
        ASSERT_NE(object, nullptr) << name;
        runner.Tap(engine::RectOf(*object).ScreenCenter());
    };
    tap("HintButton");
    runner.Advance(1.05);
    tap("WatchVideoButton");
    // Two frames are well inside the closing, too early for the alert.
    runner.Frames(2);
    EXPECT_EQ(runner.FindComponent<AlertUI>(), nullptr) << "the popup closes first";
    runner.Advance(0.4);
    AlertUI* alert = runner.FindComponent<AlertUI>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->SubText->text(), "Reward video not available! please try after some times");
    EXPECT_EQ(alert->Title->text(), "Alert");
    EXPECT_EQ(alert->gameObject().parent(), &PlayingUI::Inst->gameObject());
    EXPECT_EQ(PlayingUI::Inst->_canvas->planeDistance, PlayingUI::kNearDistance)
        << "the alert that follows the popup stays in front of the board";
    // The failed attempt neither costs nor earns a star.
    EXPECT_EQ(GS::Inst->starCount, 10);
    EXPECT_FALSE(GS::Inst->isRewardVideo);
    EXPECT_TRUE(runner.engine().log().Contains(
        "HandleRewardBasedVideoFailedToLoad event received with message: network unreachable"));
}

}  // namespace
