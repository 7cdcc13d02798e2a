/*
 * Follows the dashboard's share and rate buttons from the tap to what leaves the game: a share
 * request, an opened page, an analytics event or a toast. The DashboardShare tests put recording
 * clients behind FirebaseManager and ShareSheet and read back what was sent and in which order.
 * The DesktopShare tests keep the desktop's own client and look at its panel and clipboard, while
 * SystemShare has a client made for a platform that can share by itself. In all of them the
 * dashboard must be reached before a client is replaced or a button tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "menu_fixture.h"
#include "screens/dashboard/dashboard_ui.h"
#include "services/clients/share_panel.h"
#include "services/firebase_manager.h"
#include "services/share_sheet.h"
#include "services/toast_helper.h"
#include "state/gs.h"
#include "support/recording_analytics.h"

namespace {

using menu_test::MenuGame;
using services_test::RecordingAnalytics;
using services_test::RecordingShareSheet;

// Written out here rather than taken from the game, so the tests notice when the address built by
// getShareRateUrl changes.
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.quillon.unbroken";

// The dashboard with recording analytics and a recording share sheet.
struct ShareGame {
    MenuGame game;
    std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();

    // The dashboard comes first, because the managers must exist before their clients can be
    // replaced. Events sent on the way there go to the earlier client and are not in the record.
    // The context function keeps a pointer to this object, so a ShareGame must not be copied or
    // moved while events can still arrive.
    ShareGame() {
        game.ToDashboard();
        EXPECT_TRUE(FirebaseManager::Inst && FirebaseManager::Inst->firebaseInitialized);
        FirebaseManager::Inst->client = events;
        // Each event notes the clicks heard, shares made and pages opened by then.
        events->context = [this] {
            return "clicks=" + std::to_string(game.Clicks()) +
                   " shares=" + std::to_string(sheet->requests.size()) +
                   " urls=" + std::to_string(game.runner.platform().openedUrls().size());
        };
        EXPECT_TRUE(ShareSheet::Inst);
        ShareSheet::Inst->client = sheet;
    }
    // Looked up anew at each call. The menu must be standing, as the result is dereferenced
    // unchecked.
    DashboardUI& menu() { return *game.Find("MainMenu")->GetComponent<DashboardUI>(); }
    // Built from the message as it is at the time of the call, so a test that changes shareMsg
    // gets the matching text.
    std::string ShareText() const { return GS::Inst->shareMsg + "\n" + kStorePage; }
};

TEST(DashboardShare, RateSendsShareThenOpensTheStorePage) {
    ShareGame g;
    const int clicks = g.game.Clicks();
    g.game.TapOn("MainMenu", "RateButton");
    EXPECT_EQ(g.game.Clicks(), clicks + 1);
    ASSERT_EQ(g.events->Names(), std::vector<std::string>{"Share"});
    EXPECT_EQ(g.events->events[0].context,
              "clicks=" + std::to_string(clicks + 1) + " shares=0 urls=0")
        << "after the button sound, before the page opens";
    EXPECT_EQ(g.game.runner.platform().openedUrls(), std::vector<std::string>{kStorePage});
    EXPECT_EQ(GS::Inst->getShareRateUrl(), kStorePage);
    EXPECT_TRUE(g.sheet->requests.empty());
}

TEST(DashboardShare, EveryKeySendsShareFirstAndAnUnknownOneNothingMore) {
    // The last two keys, telegram and the empty one, are unknown to the menu. They still click and
    // send the event, but lead to no share and no page.
    const char* keys[] = {"share", "rate", "facebook", "whatsapp", "telegram", ""};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ShareGame g;
        const int clicks = g.game.Clicks();
        g.menu().OnBottomButtonClick(key);
        ASSERT_EQ(g.events->Names(), std::vector<std::string>{"Share"});
        EXPECT_EQ(g.events->events[0].context,
                  "clicks=" + std::to_string(clicks + 1) + " shares=0 urls=0");
        const bool known = std::string(key) == "share" || std::string(key) == "rate" ||
                           std::string(key) == "facebook" || std::string(key) == "whatsapp";
        // Requests and pages are added up because rate opens a page while the other known keys
        // make a share. One of the two must have happened exactly once.
        EXPECT_EQ(g.sheet->requests.size() + g.game.runner.platform().openedUrls().size(),
                  known ? 1u : 0u);
        EXPECT_NE(g.game.Find("MainMenu"), nullptr) << "the menu stays";
    }
}

TEST(DashboardShare, AimedShareTriesTheFirstChoiceThenTheSecondThenFallsBack) {
    struct Case {
        const char* name;
        const char* key;
        std::vector<std::string> installed;
        std::string target;  // empty: the general share sheet
        // The apps the sheet was asked about, in order. The search stops at the first one found,
        // so a hit on the first choice leaves a single entry.
        std::vector<std::string> asked;
    };
    // Where both apps are installed, the preferred one is listed last. It can then win only by the
    // order of asking, not by its place in the installed list.
    const std::vector<Case> cases = {
        {"only the second messenger",
         "whatsapp",
         {"com.whatsapp.w4b"},
         "com.whatsapp.w4b",
         {"com.whatsapp", "com.whatsapp.w4b"}},
        {"both messengers: the first wins",
         "whatsapp",
         {"com.whatsapp.w4b", "com.whatsapp"},
         "com.whatsapp",
         {"com.whatsapp"}},
        {"no messenger",
         "whatsapp",
         {"com.facebook.katana"},
         "",
         {"com.whatsapp", "com.whatsapp.w4b"}},
        {"only the lite social app",
         "facebook",
         {"com.facebook.lite"},
         "com.facebook.lite",
         {"com.facebook.katana", "com.facebook.lite"}},
        {"both social apps",
         "facebook",
         {"com.facebook.lite", "com.facebook.katana"},
         "com.facebook.katana",
         {"com.facebook.katana"}},
        {"no social app", "facebook", {}, "", {"com.facebook.katana", "com.facebook.lite"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShareGame g;
        g.sheet->installed = c.installed;
        g.game.TapOn("MainMenu", std::string(c.key) == "facebook" ? "SocialShareButton"
                                                                  : "MessengerShareButton");
        EXPECT_EQ(g.events->Names(), std::vector<std::string>{"Share"});
        EXPECT_EQ(g.sheet->asked, c.asked);
        ASSERT_EQ(g.sheet->requests.size(), 1u);
        const auto& request = g.sheet->requests[0];
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.content.text, g.ShareText());
        EXPECT_EQ(request.content.subject, "Unbroken");
        // The general share carries the icon; an aimed one never does.
        EXPECT_EQ(request.content.filePath, c.target.empty() ? GS::Inst->shareIconPath : "");
    }
}

TEST(DashboardShare, GeneralShareCarriesTheTextTheSubjectAndTheIcon) {
    ShareGame g;
    g.game.TapOn("MainMenu", "ShareButton");
    ASSERT_EQ(g.sheet->requests.size(), 1u);
    const auto& content = g.sheet->requests[0].content;
    EXPECT_EQ(g.sheet->requests[0].target, "");
    // A general share aims at no app, so the sheet is never asked what is installed.
    EXPECT_TRUE(g.sheet->asked.empty());
    EXPECT_EQ(content.subject, "Unbroken");
    EXPECT_EQ(content.filePath, (g.game.runner.folder() / "Icon.png").string());
    EXPECT_TRUE(std::filesystem::exists(content.filePath)) << "the icon is there to attach";
}

TEST(DashboardShare, EveryShareTextEndsWithALineBreakAndTheStorePage) {
    // The break is added whatever the message ends with. An empty message gives a text that starts
    // with the break, and one that already ends in a break leaves an empty line before the page.
    const std::vector<std::string> messages = {GS::DefaultShareMessage(), "", "ends in a break\n"};
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        ShareGame g;
        GS::Inst->shareMsg = message;
        // With only this app installed, the three calls below cover a general share, an aimed one
        // and an aimed one that falls back. The text must be the same for all of them.
        g.sheet->installed = {"com.whatsapp"};
        g.menu().OnBottomButtonClick("share");
        g.menu().OnBottomButtonClick("whatsapp");
        g.menu().OnBottomButtonClick("facebook");
        ASSERT_EQ(g.sheet->requests.size(), 3u);
        for (const auto& request : g.sheet->requests) {
            EXPECT_EQ(request.content.text, message + "\n" + kStorePage);
        }
    }
}

TEST(DashboardShare, SharingAndRatingWorkOffline) {
    ShareGame g;
    // Switched off only once the dashboard stands and the recorders are in place, so just the two
    // taps happen without a network.
    g.game.runner.platform().SetNetworkReachable(false);
    g.game.TapOn("MainMenu", "ShareButton");
    g.game.TapOn("MainMenu", "RateButton");
    EXPECT_EQ(g.sheet->requests.size(), 1u);
    EXPECT_EQ(g.game.runner.platform().openedUrls().size(), 1u);
    EXPECT_TRUE(g.events->events.empty()) << "only the event needs the network";
}

// The desktop's own share sheet, as a player on the desktop meets it.
TEST(DesktopShare, ShareCopiesTheTextShowsThePanelAndATapClosesIt) {
    MenuGame game;
    game.ToDashboard();
    const std::string text = GS::Inst->shareMsg + "\n" + kStorePage;
    for (const char* button : {"ShareButton", "SocialShareButton", "MessengerShareButton"}) {
        SCOPED_TRACE(button);
        auto& platform = game.runner.platform();
        // One game serves all three buttons, so toasts pile up and are counted from here. The
        // clipboard is emptied below for the same reason: the text found there must come from this
        // tap.
        const size_t toasts = platform.toasts().size();
        platform.SetClipboard("");
        game.TapOn("MainMenu", button);
        game.runner.Frames(2);
        EXPECT_EQ(platform.clipboard(), text);
        EXPECT_EQ(platform.toasts().size(), toasts + 1);
        engine::GameObject* panelObject = game.Find(SharePanel::kObjectName);
        ASSERT_NE(panelObject, nullptr) << "a desktop has no app to aim at: the panel opens";
        const SharePanel* panel = panelObject->GetComponent<SharePanel>();
        EXPECT_EQ(panel->content.filePath, GS::Inst->shareIconPath) << "the icon's place is shown";

        EXPECT_EQ(menu_test::SaveShot(game.Shot(), std::string("share-panel-") + button), "");
        bool drawsPath = false, drawsText = false, drawsAddress = false;
        // Only commands drawn by the panel count, since the menu is drawn in the same frame. Each
        // text is compared whole, so a message split over several commands would not be found.
        for (const auto& cmd : platform.lastFrame().commands) {
            if (cmd.source != SharePanel::kObjectName) continue;
            drawsPath |= cmd.text == GS::Inst->shareIconPath;
            drawsText |= cmd.text == GS::Inst->shareMsg;
            drawsAddress |= cmd.text == kStorePage;
        }
        EXPECT_TRUE(drawsPath);
        EXPECT_TRUE(drawsText);
        EXPECT_TRUE(drawsAddress);

        // The panel takes the tap: the menu under it does not open anything.
        const int clicks = game.Clicks();
        // Aims at the play button's place beneath the panel. The unchanged click count shows that
        // the menu never got the tap. It also closes the panel, so the next button starts from the
        // bare menu.
        game.TapOn("MainMenu", "PlayButton");
        game.runner.Frames(2);
        EXPECT_EQ(game.Find(SharePanel::kObjectName), nullptr);
        EXPECT_EQ(game.Clicks(), clicks);
        EXPECT_EQ(game.Find("LevelSelect"), nullptr);
    }
}

TEST(DesktopShare, BackKeyClosesThePanel) {
    MenuGame game;
    game.ToDashboard();
    game.TapOn("MainMenu", "ShareButton");
    game.runner.Frames(2);
    ASSERT_NE(game.Find(SharePanel::kObjectName), nullptr);
    // Puts the key straight into the input that the next frame reads.
    game.runner.platform().nextInput().back = true;
    game.runner.Frames(2);
    EXPECT_EQ(game.Find(SharePanel::kObjectName), nullptr);
    EXPECT_NE(game.Find("MainMenu"), nullptr);
}

TEST(DesktopShare, RateOpensTheStorePageInTheBrowser) {
    MenuGame game;
    game.ToDashboard();
    game.TapOn("MainMenu", "RateButton");
    EXPECT_EQ(game.runner.platform().openedUrls(), std::vector<std::string>{kStorePage});
    EXPECT_EQ(game.Find(SharePanel::kObjectName), nullptr);
}

// A platform with a share sheet of its own (the browser's) gets every share whole, with the
// icon; the desktop's panel and clipboard are not used. It cannot aim at an app, so the aimed
// shares fall back to the general one.
TEST(SystemShare, EveryShareButtonOpensThePlatformsSheetWithTheIcon) {
    for (const char* button : {"ShareButton", "SocialShareButton", "MessengerShareButton"}) {
        SCOPED_TRACE(button);
        // A new game for each button, so exactly one share is expected on its platform.
        MenuGame game;
        game.ToDashboard();
        auto& platform = game.runner.platform();
        // Must be set before MakeShareClient is called. The client in place since the start was
        // made while the platform could not share, so setting the flag alone would not replace it.
        platform.SetCanShare(true);
        ShareSheet::Inst->client = MakeShareClient(GS::Inst->gameObject());
        const size_t toasts = platform.toasts().size();
        // Emptied so that a desktop client still in use would show itself here, as it copies the
        // text. The toast count serves the same end.
        platform.SetClipboard("");

        game.TapOn("MainMenu", button);
        game.runner.Frames(2);
        ASSERT_EQ(platform.shares().size(), 1u);
        const engine::ShareRequest& request = platform.shares()[0];
        EXPECT_EQ(request.text, GS::Inst->shareMsg + "\n" + kStorePage);
        EXPECT_EQ(request.subject, "Unbroken");
        EXPECT_EQ(request.filePath, GS::Inst->shareIconPath);
        EXPECT_FALSE(request.filePath.empty());
        EXPECT_EQ(game.Find(SharePanel::kObjectName), nullptr);
        EXPECT_EQ(platform.clipboard(), "");
        EXPECT_EQ(platform.toasts().size(), toasts);
    }
}

TEST(ToastHelper, ShowsTheMessageAsItIs) {
    MenuGame game;
    game.ToDashboard();
    // Both durations must give one toast each, in order and with the text unchanged.
    for (int duration : {0, 1})
        ToastHelper::ShowToast("Saved: " + std::to_string(duration), duration);
    EXPECT_EQ(game.runner.platform().toasts(), (std::vector<std::string>{"Saved: 0", "Saved: 1"}));
}

}  // namespace
