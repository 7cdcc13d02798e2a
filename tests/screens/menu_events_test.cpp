/*
 * Checks which analytics events the menu and the in-play buttons send, and at what moment. A test
 * brings the game to the right screen, swaps the analytics client for a recording one and only
 * then taps, so events from the boot do not count. Each recorded event carries a context string
 * made when it was sent, which lets a test prove the order of event, click sound, screen change
 * and scene load. With the network off, nothing may be recorded although the buttons still work.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "menu_fixture.h"
#include "play_ui_fixture.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/kit/ui_kit.h"
#include "screens/play/playing_ui.h"
#include "services/firebase_manager.h"
#include "support/recording_analytics.h"

namespace {

using menu_test::MenuGame;
using services_test::RecordingAnalytics;

// The wrapper, already set up by the local client, now sends to a recording one; each event
// notes what the player had heard and seen by then.
std::shared_ptr<RecordingAnalytics> RecordEvents(std::function<std::string()> context) {
    // The swap below relies on a wrapper that has finished its setup, so this is checked first.
    EXPECT_TRUE(FirebaseManager::Inst && FirebaseManager::Inst->firebaseInitialized);
    auto client = std::make_shared<RecordingAnalytics>();
    // Called at the moment of each event, so a lambda that captures by reference reports the state
    // of that moment and not of this call.
    client->context = std::move(context);
    FirebaseManager::Inst->client = client;
    return client;
}

// The screens under the dashboard's interface root; the star counter shares it but is none.
int ScreensShown() {
    DashboardScript* dashboard = DashboardScript::Inst.get();
    // -1 keeps a missing dashboard apart from a dashboard that shows no screen.
    if (!dashboard) return -1;
    int screens = 0;
    for (const auto& child : dashboard->uiParent->gameObject().children())
        screens += child.get() != dashboard->counterLayer.get();
    return screens;
}

// A store screen to open while the real one is elsewhere; the menu only needs something to place.
void StandInStore() {
    // The factory is stored in the running game's GS, so this has to be called once the game is up
    // and before the store button is tapped.
    GS::Inst->storePrefeb = [](engine::GameObject* parent) {
        return ui::Stretched(parent, "StoreStandIn");
    };
}

// `events` lists the names expected in order, and `opensScreen` tells whether the menu gives way
// to another screen.
struct MenuCase {
    const char* button;
    std::vector<std::string> events;
    bool opensScreen;
};

TEST(MenuEvents, EachMenuButtonSendsItsEventAfterTheClickAndBeforeItsScreen) {
    // The play button sends nothing here, as its event belongs to the level chosen later. The
    // ranks button leaves the menu in place.
    const std::vector<MenuCase> cases = {
        {"PlayButton", {}, true},
        {"RanksButton", {"Level"}, false},
        {"StoreButton", {"Store"}, true},
        {"RulesButton", {"Rules"}, true},
        {"SettingsButton", {"Setting"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MenuGame game;
        game.ToDashboard();
        StandInStore();
        auto client = RecordEvents([&] {
            return "clicks=" + std::to_string(game.Clicks()) +
                   " screens=" + std::to_string(ScreensShown());
        });
        const int clicks = game.Clicks();
        game.TapOn("MainMenu", c.button);
        game.runner.Advance(0.5);
        // Has to stop the test on a mismatch, because the checks below index into the recorded
        // events.
        ASSERT_EQ(client->Names(), c.events);
        if (!c.events.empty()) {
            // With 2 clicks before the tap the context must read "clicks=3 screens=1": the sound
            // has been played and the menu is still the only screen.
            EXPECT_EQ(client->events[0].context,
                      "clicks=" + std::to_string(clicks + 1) + " screens=1")
                << "after the button sound, with only the menu shown";
        }
        EXPECT_TRUE(client->events.empty() || client->events[0].params.empty());
        EXPECT_EQ(game.Find("MainMenu") == nullptr, c.opensScreen);
    }
}

TEST(MenuEvents, LevelIsSentAlsoWhenTheAlertFollows) {
    struct Case {
        const char* name;
        const char* signIn;
        bool online;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"signed out", "decline", true, {"Level"}},
        {"sign-in failed", "fail", true, {"Level"}},
        {"offline: nothing can be sent", "accept", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu_test::SignInSetting signIn(c.signIn);
        MenuGame game;
        game.ToDashboard();
        auto client = RecordEvents(
            [&] { return std::string(game.Find("AlertPopup") ? "alert" : "no alert"); });
        game.runner.platform().SetNetworkReachable(c.online);
        game.TapOn("MainMenu", "RanksButton");
        game.runner.Advance(0.5);
        EXPECT_EQ(client->Names(), c.events);
        if (!client->events.empty()) {
            EXPECT_EQ(client->events[0].context, "no alert");
        }
        // Expected in all three cases, offline included, where no event was sent.
        EXPECT_NE(game.Find("AlertPopup"), nullptr) << "the alert follows";
        EXPECT_NE(game.Find("MainMenu"), nullptr);
    }
}

TEST(MenuEvents, OfflineStoreOpensTheStoreAndSendsNothing) {
    MenuGame game;
    game.ToDashboard();
    StandInStore();
    auto client = RecordEvents([] { return std::string(); });
    // Switched off only after the dashboard is up, so the boot and the client's setup are not
    // affected.
    game.runner.platform().SetNetworkReachable(false);
    game.TapOn("MainMenu", "StoreButton");
    game.runner.Advance(0.5);
    EXPECT_NE(game.Find("StoreStandIn"), nullptr);
    EXPECT_TRUE(client->events.empty());
}

TEST(MenuEvents, PlayIsSentAfterTheFadeRightBeforeThePlaySceneLoads) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("PlayButton");
    game.runner.Advance(0.5);
    ASSERT_NE(game.Cell(1), nullptr);
    double tappedAt = 0;
    auto client = RecordEvents([&] {
        // The comparison prints as 1 or 0, so "Dashboard 1" means the old scene was still up and
        // at least 0.3 s had passed. The tiny margin absorbs rounding in the clock.
        return game.scene() + " " +
               std::to_string(game.runner.engine().time().realtime - tappedAt >= 0.3 - 1e-6);
    });
    // The lambda holds this by reference, so setting it right before the tap is early enough.
    tappedAt = game.runner.engine().time().realtime;
    game.runner.Tap(game.CenterOf(&game.Cell(1)->gameObject()));
    game.runner.Advance(0.25);
    EXPECT_TRUE(client->events.empty()) << "nothing during the fade";
    std::vector<std::string> sceneWhenSent;
    // Steps one frame at a time to stop in the very frame that sends the event, and gives up on a
    // scene change or after a second.
    while (client->events.empty() && game.scene() == "Dashboard" &&
           game.runner.engine().time().realtime - tappedAt < 1)
        game.runner.Frames(1);
    ASSERT_EQ(client->Names(), std::vector<std::string>{"Play"});
    EXPECT_EQ(client->events[0].context, "Dashboard 1") << "sent after the fade, before the load";
    game.runner.Frames(1);
    EXPECT_EQ(game.scene(), "Play") << "the play scene replaces the dashboard in that frame";
    EXPECT_EQ(client->events.size(), 1u);
}

struct OptionCase {
    const char* key;
    const char* button;  // empty: a key no button carries, sent by hand
};

TEST(PlayEvents, BottomPlayGoesOutBeforeTheClickForEveryKey) {
    const OptionCase cases[] = {{"back", "BackButton"},        {"refresh", "RestartButton"},
                                {"info", "HintButton"},        {"solution", "KeyButton"},
                                {"replay", "PlayAgainButton"}, {"unknown", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        test::PlayUiFixture f;
        f.Open(3);
        // The replay button sits on the panel of a cleared level, which is switched on by hand
        // instead of solving the level.
        if (std::string(c.key) == "replay") f.display().clearLevels->SetActive(true);
        auto client = RecordEvents([&] {
            return "clicks=" + std::to_string(f.Clicks()) + " " + f.runner.engine().sceneName();
        });
        const int clicks = f.Clicks();
        // An empty name stands for the key without a button, which goes straight to the handler;
        // even that one must click and send.
        if (*c.button)
            f.TapNamed(c.button);
        else
            f.display().OnPlayingOptionsClick(c.key);
        EXPECT_EQ(f.Clicks(), clicks + 1);
        ASSERT_EQ(client->Names(), std::vector<std::string>{"BottomPlay"});
        // The count in the context is the one from before the tap, the reverse of the menu, where
        // the click comes first.
        EXPECT_EQ(client->events[0].context, "clicks=" + std::to_string(clicks) + " Play")
            << "before the button sound, in the play scene";
        // Gives a reload or scene change started by the button time to happen, which must not send
        // a second event.
        f.runner.Frames(2);
        EXPECT_EQ(client->events.size(), 1u);
    }
}

TEST(PlayEvents, OfflineInPlayButtonsSendNothing) {
    test::PlayUiFixture f;
    f.Open(1);
    auto client = RecordEvents([] { return std::string(); });
    f.runner.platform().SetNetworkReachable(false);
    // The button keeps working offline, so an empty list shows that only the sending was held
    // back.
    f.TapNamed("RestartButton");
    f.runner.Frames(2);
    EXPECT_EQ(f.runner.engine().sceneName(), "Play");
    EXPECT_TRUE(client->events.empty());
}

}  // namespace
