/*
 * Follows the alert popup from its opening to its removal, on the dashboard and during play, and
 * checks which object it hangs under and how it treats the taps around it. ShowAlert opens it, and
 * OnlyAlert then finds it by searching the whole object tree. During play the display's canvas
 * must come near for as long as the alert lives and go back afterwards. The last tests reach the
 * alert through the leaderboard button, with the network and the sign-in answer varied.
 */
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "screens/popups/alert_ui.h"
#include "screens/menu_fixture.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/show_alert.h"
#include "services/clients/leaderboard_screen.h"
#include "services/leaderboard_manager.h"

namespace {

using menu_test::MenuGame;
using menu_test::SignInSetting;

// Searches every root and skips alerts already marked destroyed. Null means either none or more
// than one, so a non-null result also proves that alerts do not pile up.
AlertUI* OnlyAlert(MenuGame& game) {
    std::vector<AlertUI*> alerts;
    for (auto& root : game.runner.engine().roots()) root->GetComponentsInChildren(alerts);
    std::erase_if(alerts, [](AlertUI* a) { return a->gameObject().destroyed(); });
    return alerts.size() == 1 ? alerts.front() : nullptr;
}

// The play scene with its in-play display.
void ToPlay(MenuGame& game) {
    game.ToDashboard();
    game.runner.engine().LoadScene("Play");
    game.runner.Frames(2);
    // A failed ASSERT ends only this helper; the calling test carries on.
    ASSERT_TRUE(PlayingUI::Inst) << "the play scene shows its in-play display";
    ASSERT_FALSE(DashboardScript::Inst);
}

TEST(MenuAlert, OnTheDashboardItStandsUnderTheInterfaceRoot) {
    MenuGame game;
    game.ToDashboard();
    ShowAlert(alert_text::kNoStarForHint);
    AlertUI* alert = OnlyAlert(game);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->gameObject().parent(), &DashboardScript::Inst->uiParent->gameObject());
    EXPECT_EQ(alert->Title->text(), "Alert");
    EXPECT_EQ(alert->SubText->text(), alert_text::kNoStarForHint);
}

TEST(MenuAlert, DuringPlayItStandsOnTheDisplayWhichComesNear) {
    MenuGame game;
    ToPlay(game);
    engine::Canvas& canvas = *PlayingUI::Inst->_canvas;
    ASSERT_EQ(canvas.planeDistance, PlayingUI::kFarDistance);
    ShowAlert(alert_text::kNoRewardVideo);
    AlertUI* alert = OnlyAlert(game);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->gameObject().parent(), &PlayingUI::Inst->gameObject());
    EXPECT_EQ(alert->Title->text(), "Alert");
    EXPECT_EQ(alert->SubText->text(), alert_text::kNoRewardVideo);
    EXPECT_EQ(canvas.planeDistance, PlayingUI::kNearDistance) << "shown over the board";

    game.runner.Advance(0.3);
    game.TapOn("AlertPopup", "OkButton");
    // The closing lasts 0.3 s: at 0.2 s the canvas must still be near, and 0.15 s later both the
    // alert and the near distance are gone.
    game.runner.Advance(0.2);
    EXPECT_EQ(canvas.planeDistance, PlayingUI::kNearDistance) << "still closing";
    game.runner.Advance(0.15);
    EXPECT_EQ(OnlyAlert(game), nullptr);
    EXPECT_EQ(canvas.planeDistance, PlayingUI::kFarDistance) << "back behind the board";
}

// "ok" slides the panel out to the left while it turns edge-on, and removes it after 0.3 s.
TEST(MenuAlert, OkSlidesThePanelAwayAndRemovesIt) {
    MenuGame game;
    game.ToDashboard();
    ShowAlert("x");
    game.runner.Advance(0.3);
    AlertUI* alert = OnlyAlert(game);
    ASSERT_NE(alert, nullptr);
    // A plain pointer, good only while the alert lives; it is read again at half time, after
    // checking that the alert is still there.
    engine::GameObject* bg = alert->bg.get();
    const int clicks = game.Clicks();
    game.TapOn("AlertPopup", "OkButton");
    EXPECT_EQ(game.Clicks(), clicks + 1);
    game.runner.Advance(0.15);
    ASSERT_NE(OnlyAlert(game), nullptr);
    const engine::Vec3 at = bg->transform().localPosition;
    const engine::Vec3 turn = bg->transform().localEulerAngles;
    // Halfway through the 0.3 s the panel must be between its two ends, so the wide bounds only
    // rule out a jump to the start or the finish. The unchanged y shows that it moves purely
    // sideways.
    EXPECT_LT(at.x, -50);
    EXPECT_GT(at.x, -750);
    EXPECT_FLOAT_EQ(at.y, 75);
    EXPECT_GT(turn.y, 5);
    EXPECT_LT(turn.y, 85);
    game.TapOn("AlertPopup", "OkButton");
    EXPECT_EQ(game.Clicks(), clicks + 1) << "a closing alert takes no more taps";
    game.runner.Advance(0.2);
    EXPECT_EQ(OnlyAlert(game), nullptr);
}

TEST(MenuAlert, AnotherKeyClicksAndLeavesItOpen) {
    MenuGame game;
    game.ToDashboard();
    ShowAlert("x");
    AlertUI* alert = OnlyAlert(game);
    ASSERT_NE(alert, nullptr);
    const int clicks = game.Clicks();
    // The handler is called directly, with a key other than the one the OK button sends.
    alert->OnAlertOptionClick("cancel");
    game.runner.Frames(1);
    EXPECT_EQ(game.Clicks(), clicks + 1);
    game.runner.Advance(1);
    // Comparing pointers shows it is the same alert after a full second, not a new one in its
    // place.
    EXPECT_EQ(OnlyAlert(game), alert);
}

// A touch on the alert never reaches the menu under it.
TEST(MenuAlert, TheMenuUnderTheAlertTakesNoTaps) {
    MenuGame game;
    game.ToDashboard();
    // The spot is noted before the alert covers it, and the tap goes to the coordinates, so
    // whatever lies on top receives it.
    const engine::Vec2 play = game.CenterOf(game.Find("MainMenu")->Find("PlayButton"));
    ShowAlert("x");
    game.runner.Advance(0.3);
    game.runner.Tap(play);
    game.runner.Advance(0.3);
    EXPECT_EQ(game.Count("LevelSelect"), 0);
    EXPECT_EQ(game.Count("MainMenu"), 1);
}

// The leaderboard key: the board only with a network and a signed-in player, else the alert.
struct LeaderboardCase {
    // Becomes part of the generated test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool network;
    const char* signIn;
    bool board;
};
// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const LeaderboardCase& c, std::ostream* os) {
    *os << c.name;
}
// The offline case accepts the sign-in, so the missing network alone keeps its board away.
const LeaderboardCase kLeaderboardCases[] = {
    {"Offline", false, "accept", false},
    {"SignedOut", true, "decline", false},
    {"SignInFailed", true, "fail", false},
    {"SignedIn", true, "accept", true},
};

class MenuLeaderboard : public ::testing::TestWithParam<LeaderboardCase> {};

TEST_P(MenuLeaderboard, ShowsTheBoardOrTheAlertAndKeepsTheMenu) {
    const LeaderboardCase& c = GetParam();
    // Made before the game, so that the chosen answer is in place when the game signs in.
    SignInSetting signIn(c.signIn);
    MenuGame game;
    game.ToDashboard();
    game.runner.Frames(5);  // the sign-in answer arrives
    // Cut only after the sign-in answer has arrived; otherwise the offline case would not have a
    // signed-in player.
    game.runner.platform().SetNetworkReachable(c.network);
    const int clicks = game.Clicks();
    game.TapOn("MainMenu", "RanksButton");
    game.runner.Frames(5);
    EXPECT_EQ(game.Clicks(), clicks + 1);
    EXPECT_EQ(game.Find(LeaderboardScreen::kObjectName) != nullptr, c.board);
    AlertUI* alert = OnlyAlert(game);
    if (c.board) {
        EXPECT_EQ(alert, nullptr);
    } else {
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->Title->text(), "Alert");
        // The same text appears for a declined or failed sign-in, even though the network is
        // reachable then.
        EXPECT_EQ(alert->SubText->text(),
                  "Internet not reachable ! Please check your internet connection.");
        EXPECT_EQ(alert->gameObject().parent(), &DashboardScript::Inst->uiParent->gameObject());
    }
    game.runner.Advance(0.5);
    EXPECT_EQ(game.Count("MainMenu"), 1) << "the menu stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLeaderboard, ::testing::ValuesIn(kLeaderboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
