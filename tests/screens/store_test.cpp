/*
 * Plays through the store with taps, back keys and passing time, both over the dashboard and over
 * the board. StoreGame starts with the store open from the menu, OverPlay moves on to the board
 * and opens it there from the key popup, and MoreGamesGame goes one page deeper. The tests then
 * look up live components and the shared instances to see which screens remain, what was paid out
 * and who took the back key. Checks come in pairs around an animation: one while it must still be
 * running, one after it must have ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "menu_fixture.h"
#include "screens/dashboard/more_games.h"
#include "screens/dashboard/store_ui.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/alert_ui.h"
#include "services/admob_managar.h"
#include "services/clients/video_screen.h"

namespace {

using menu_test::MenuGame;

constexpr const char* kNoVideo = "Reward video not available! please try after some times";

// The dashboard with the store open from the menu; the network as given from the start.
struct StoreGame : MenuGame {
    // The network is set before the dashboard is reached, so an offline test goes through the
    // whole start without it.
    explicit StoreGame(bool network = true) {
        runner.platform().SetNetworkReachable(network);
        ToDashboard();
        runner.Advance(0.5);
        OpenFromMenu("StoreButton");
    }
    // A store already marked destroyed counts as closed, even if the search still finds its
    // component.
    StoreUI* Store() {
        StoreUI* store = runner.FindComponent<StoreUI>();
        return store && !store->gameObject().destroyed() ? store : nullptr;
    }
    AlertUI* Alert() { return runner.FindComponent<AlertUI>(); }
    // The video is closed by position, not by object name: the button's rectangle is worked out
    // from the screen size and tapped at its centre.
    void CloseVideo() {
        const engine::Rect close = VideoScreen::CloseButton(runner.platform().ScreenSize());
        runner.Tap({close.x + close.w / 2, close.y + close.h / 2});
    }
    // Opens the store over the board, from the key popup.
    void OverPlay() {
        // The waits let the scene load, the key popup become ready for a tap and the store open. A
        // failed ASSERT in this helper leaves only the helper, so the calling test runs on.
        runner.engine().LoadScene("Play");
        runner.Frames(2);
        TapOn("KeyButton");
        runner.Advance(1.05);
        TapOn("StoreButton");
        runner.Advance(0.4);
        ASSERT_NE(Store(), nullptr);
    }
};

TEST(Store, TheMenusStoreOpensItAndBackBringsTheMenuBack) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        StoreGame g;
        ASSERT_NE(g.Store(), nullptr);
        EXPECT_EQ(g.Store()->gameObject().parent(), &DashboardScript::Inst->uiParent->gameObject());
        EXPECT_EQ(g.Count("MainMenu"), 0);
        if (byKey)
            g.runner.BackKey();
        else
            g.TapOn("Store", "BackButton");
        // The fade has to end between 0.25 s and about 0.35 s after the request, and the menu may
        // come back only when the store is gone.
        g.runner.Advance(0.25);
        EXPECT_NE(g.Store(), nullptr) << "fading";
        EXPECT_EQ(g.Count("MainMenu"), 0);
        g.runner.Advance(0.1);
        g.runner.Frames(1);
        EXPECT_EQ(g.Store(), nullptr);
        EXPECT_EQ(g.Count("MainMenu"), 1);
        // With the store closed, a further back key must not create a second menu.
        g.runner.BackKey();
        g.runner.Advance(0.5);
        EXPECT_EQ(g.Count("MainMenu"), 1) << "one menu, however often back is asked";
    }
}

TEST(Store, AVideoFromTheDashboardStoreLeavesTheStoreOpenAndFliesOneStar) {
    StoreGame g;
    ASSERT_TRUE(AdmobManagar::Inst->VideoLoaded());
    const int before = GS::Inst->starCount;
    g.TapOn("FreeVideoButton");
    g.runner.Frames(1);
    ASSERT_NE(g.runner.Find("GameState")->Find("RewardedVideoScreen"), nullptr);
    const int clicks = g.Clicks();
    g.TapOn("Store", "BackButton");  // under the video: not the store's
    // Closing after 8.1 s pays the star, while the next test closes at 5 s and gets nothing, so
    // the reward falls due somewhere between the two.
    g.runner.Advance(8.1);
    EXPECT_EQ(g.Clicks(), clicks);
    g.CloseVideo();
    g.runner.Advance(0.6);
    // The saved count is already up while the star is still in flight; the text is read 2.1 s
    // later, when the star has had time to land.
    EXPECT_EQ(GS::Inst->starCount, before + 1);
    EXPECT_NE(g.Store(), nullptr) << "still open after the video";
    EXPECT_NE(DashboardScript::Inst->uiParent->gameObject().Find("FlyingStar"), nullptr);
    g.runner.Advance(2.1);
    EXPECT_EQ(DashboardScript::Inst->starTxt->text(), std::to_string(before + 1));
    EXPECT_TRUE(AdmobManagar::Inst->VideoLoaded()) << "the next one is loaded";
}

TEST(Store, ClosingTheVideoEarlyGivesNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        StoreGame g;
        const int before = GS::Inst->starCount;
        g.TapOn("FreeVideoButton");
        g.runner.Advance(5);
        if (byKey)
            g.runner.BackKey();
        else
            g.CloseVideo();
        // The wait is long enough for a star paid by mistake to show in the count, and for the
        // next video to be asked for.
        g.runner.Advance(3);
        EXPECT_EQ(GS::Inst->starCount, before);
        EXPECT_EQ(g.runner.Find("GameState")->Find("RewardedVideoScreen"), nullptr);
        EXPECT_NE(g.Store(), nullptr) << "the back key was the video's";
        EXPECT_TRUE(AdmobManagar::Inst->VideoLoaded()) << "another was asked for all the same";
    }
}

TEST(Store, NoVideoOnTheDashboardShowsTheAlertOverTheOpenStore) {
    StoreGame g(false);
    g.TapOn("FreeVideoButton");
    g.runner.Frames(2);
    ASSERT_NE(g.Alert(), nullptr);
    EXPECT_EQ(g.Alert()->SubText->text(), kNoVideo);
    EXPECT_NE(g.Store(), nullptr);
    // A second is longer than the store's fade, so a store that had begun to close behind the
    // alert would be gone by now.
    g.runner.Advance(1);
    EXPECT_NE(g.Store(), nullptr);
}

TEST(Store, NoVideoOverTheBoardRemovesTheStoreAtOnceAndShowsTheAlert) {
    StoreGame g(false);
    g.OverPlay();
    g.TapOn("FreeVideoButton");
    // One frame is far shorter than the fade, so a store missing here was removed outright.
    g.runner.Frames(1);
    EXPECT_EQ(g.Store(), nullptr) << "gone without its fade";
    ASSERT_NE(g.Alert(), nullptr);
    EXPECT_EQ(g.Alert()->SubText->text(), kNoVideo);
    EXPECT_EQ(g.Alert()->gameObject().parent(), &PlayingUI::Inst->gameObject());
    // The board's canvas is still at its near distance under the alert; the next test sees it go
    // back to the far one when the store closes over the board.
    EXPECT_EQ(PlayingUI::Inst->_canvas->planeDistance, PlayingUI::kNearDistance);
}

TEST(Store, OverTheBoardTheBackKeyIsIgnoredAndBackMakesNoMenu) {
    StoreGame g;
    g.OverPlay();
    // The wait outlasts the fade, so a store that had taken the key would be gone at the check.
    // Over the dashboard the same key does close it.
    g.runner.BackKey();
    g.runner.Advance(0.5);
    EXPECT_NE(g.Store(), nullptr);
    EXPECT_EQ(PlayingUI::Inst->_canvas->planeDistance, PlayingUI::kNearDistance);
    g.TapOn("Store", "BackButton");
    g.runner.Advance(0.4);
    EXPECT_EQ(g.Store(), nullptr);
    EXPECT_EQ(g.Count("MainMenu"), 0);
    EXPECT_EQ(g.scene(), "Play");
    EXPECT_EQ(PlayingUI::Inst->_canvas->planeDistance, PlayingUI::kFarDistance);
}

struct MoreGamesGame : StoreGame {
    MoreGamesGame() {
        TapOn("MoreGamesButton");
        runner.Frames(2);
    }
    MoreGames* Page() { return runner.FindComponent<MoreGames>(); }
};

TEST(MoreGamesPage, ArrowsPageBetweenTheFirstAndTheLastPage) {
    MoreGamesGame g;
    MoreGames* page = g.Page();
    ASSERT_NE(page, nullptr);
    // This is the index of the last page, not a count: the pages are 0, 1 and 2, and the scroll
    // value is page / 2, so page 1 stands at 0.5.
    EXPECT_EQ(page->noOfPage, 2);
    EXPECT_FALSE(page->hiddenEntry->activeSelf());
    EXPECT_FALSE(page->Btns[0]->interactable);
    EXPECT_TRUE(page->Btns[1]->interactable);
    struct Step {
        const char* arrow;
        float page, value;
        bool back, next;
    };
    // The first and fourth rows push against an end: back on page 0 stays at 0, and next on page 2
    // stays at 2.
    const Step steps[] = {
        {"PrevArrow", 0, 0, false, true},   {"NextArrow", 1, 0.5f, true, true},
        {"NextArrow", 2, 1, true, false},   {"NextArrow", 2, 1, true, false},
        {"PrevArrow", 1, 0.5f, true, true}, {"PrevArrow", 0, 0, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.page));
        // Read before the press, to tell a step that moves from one that stays where it was.
        const float from = page->sb->value;
        const int clicks = g.Clicks();
        // A faded arrow takes no tap; the handler still keeps the page at its end.
        if (std::string(s.arrow) == "NextArrow" && !page->Btns[1]->interactable)
            page->OnArrowBtnClick("next");
        else if (std::string(s.arrow) == "PrevArrow" && !page->Btns[0]->interactable)
            page->OnArrowBtnClick("back");
        else
            g.TapOn(s.arrow);
        EXPECT_EQ(g.Clicks(), clicks) << "the arrows make no sound";
        EXPECT_EQ(page->page, s.page);
        g.runner.Advance(0.1);
        // A step against an end has no slide to catch. Otherwise the bar must have left its old
        // value after 0.1 s without reaching the new one, and must arrive by 0.25 s.
        if (from != s.value) {
            EXPECT_GT(std::abs(page->sb->value - from), 0.01f) << "on its way";
            EXPECT_GT(std::abs(page->sb->value - s.value), 0.01f) << "not there yet";
        }
        g.runner.Advance(0.15);
        EXPECT_FLOAT_EQ(page->sb->value, s.value);
        EXPECT_EQ(page->Btns[0]->interactable, s.back);
        EXPECT_EQ(page->Btns[1]->interactable, s.next);
    }
}

TEST(MoreGamesPage, AnEntryOpensItsStorePageAndBackSlidesThePageAway) {
    MoreGamesGame g;
    g.TapOn("Game_colorlines", "GetButton");
    ASSERT_EQ(g.runner.platform().openedUrls().size(), 1u);
    EXPECT_EQ(g.runner.platform().openedUrls().back(),
              "https://play.google.com/store/apps/details?id=com.quillon.colorlines");
    EXPECT_NE(g.Page(), nullptr) << "the page stays";
    // The page lies over the store, so one back key may close only the page; were it passed on,
    // the store would fade out too.
    g.runner.BackKey();
    g.runner.Advance(0.25);
    EXPECT_NE(g.Page(), nullptr);
    EXPECT_NE(g.Store(), nullptr) << "the back key was the page's, not the store's";
    // The slide ends in the same window as the store's fade: still there at 0.25 s, gone just
    // after 0.35 s.
    g.runner.Advance(0.1);
    g.runner.Frames(1);
    EXPECT_EQ(g.Page(), nullptr);
    EXPECT_NE(g.Store(), nullptr);
    EXPECT_EQ(g.Count("MainMenu"), 0);
}

}  // namespace
