/*
 * Plays one long session through the menu and the game, and after each stage compares the complete
 * list of logged event names with the list expected so far. Because the whole list is compared, a
 * missing, repeated or misplaced event fails at the step that caused it. The steps depend on one
 * another: each starts on the screen the previous one left, and the summary at the end counts what
 * the whole session logged.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/events_command.h"
#include "menu_fixture.h"
#include "services/clients/event_log.h"
#include "services/clients/share_panel.h"

namespace {

using menu_test::MenuGame;

// Reads the log afresh on every call and returns the names in the order the reader gives them. A
// skipped entry fails the test, so a damaged line can't pass for an event that wasn't sent.
std::vector<std::string> KeptNames(const MenuGame& game) {
    const EventLogRead read = ReadEventLog((game.runner.folder() / "analytics.jsonl").string());
    EXPECT_EQ(read.skipped, 0);
    std::vector<std::string> names;
    for (const LoggedEvent& e : read.events) names.push_back(e.name);
    return names;
}

// A player goes through every screen that sends an event, with the game's own local client:
// each event lands in analytics.jsonl as it happens, none while offline, and the designers'
// summary counts them.
TEST(EventsJourney, ThePlayersEventsLandInTheFileAndTheSummaryCountsThem) {
    // Declared before the game so that the setting is in place when the game is built and outlives
    // it.
    menu_test::SignInSetting signIn("decline");
    MenuGame game;
    game.ToDashboard();
    const std::vector<std::string> none;
    EXPECT_EQ(KeptNames(game), none) << "the dashboard's arrival sends nothing";

    // A failed assertion here returns from the lambda alone, not from the test.
    auto backToMenu = [&] {
        game.runner.BackKey();
        game.runner.Advance(0.6);
        ASSERT_NE(game.Find("MainMenu"), nullptr);
    };
    std::vector<std::string> expected;
    struct Step {
        const char* button;
        const char* event;
    };
    for (const Step& step : {Step{"SettingsButton", "Setting"}, Step{"RulesButton", "Rules"},
                             Step{"StoreButton", "Store"}}) {
        SCOPED_TRACE(step.button);
        game.OpenFromMenu(step.button);
        expected.push_back(step.event);
        EXPECT_EQ(KeptNames(game), expected) << "kept as soon as the button is pressed";
        backToMenu();
    }

    game.TapOn("MainMenu", "RanksButton");
    expected.push_back("Level");
    EXPECT_EQ(KeptNames(game), expected);
    ASSERT_NE(game.Find("AlertPopup"), nullptr) << "not signed in: the alert follows";
    game.TapOn("AlertPopup", "OkButton");
    game.runner.Advance(1);
    ASSERT_EQ(game.Find("AlertPopup"), nullptr);

    game.TapOn("MainMenu", "RateButton");
    game.TapOn("MainMenu", "ShareButton");
    game.runner.Frames(2);
    // The rate and share buttons both log under the name "Share", hence two entries.
    expected.insert(expected.end(), {"Share", "Share"});
    EXPECT_EQ(KeptNames(game), expected);
    game.TapOn(SharePanel::kObjectName);
    game.runner.Frames(2);

    game.OpenFromMenu("PlayButton");
    EXPECT_EQ(KeptNames(game), expected) << "the menu's play button sends nothing";
    ASSERT_NE(game.Cell(1), nullptr);
    game.Tap(&game.Cell(1)->gameObject());
    ASSERT_TRUE(game.RunUntilScene("Play", 2));
    game.runner.Frames(2);
    // The event belongs to entering the level: the list was unchanged after the menu's play
    // button, and grows once a cell is tapped and the scene has come up.
    expected.push_back("Play");
    EXPECT_EQ(KeptNames(game), expected);

    game.TapNamed("RestartButton");
    game.runner.Frames(3);
    game.TapNamed("BackButton");
    ASSERT_TRUE(game.RunUntilScene("Dashboard", 1));
    game.runner.Frames(2);
    // Restarting and going back are logged under the same name too.
    expected.insert(expected.end(), {"BottomPlay", "BottomPlay"});
    EXPECT_EQ(KeptNames(game), expected);

    // Both buttons pressed from here on sent an event earlier, when the network was reachable, so
    // an unchanged list shows that being offline held them back.
    game.runner.platform().SetNetworkReachable(false);
    game.OpenFromMenu("SettingsButton");
    backToMenu();
    game.TapOn("MainMenu", "RateButton");
    EXPECT_EQ(KeptNames(game), expected) << "offline, nothing is kept";

    std::ostringstream out, err;
    ASSERT_EQ(app::EventsCommand(game.runner.folder().string(), out, err), 0) << err.str();
    const std::string summary = out.str();
    // Three menu screens, one "Level", two "Share", one "Play" and two "BottomPlay" make 9; the
    // offline presses add nothing.
    EXPECT_NE(summary.find("9 events in "), std::string::npos) << summary;
    for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"BottomPlay", 2},
                                                                              {"Level", 1},
                                                                              {"Play", 1},
                                                                              {"Rules", 1},
                                                                              {"Setting", 1},
                                                                              {"Share", 2},
                                                                              {"Store", 1}}) {
        // The line break and two spaces before the name keep "Play" from matching inside the
        // "BottomPlay" row, and the line break after the count keeps 1 from matching 12. The order
        // of the rows isn't checked.
        const std::regex row("\\n  " + name + " +" + std::to_string(count) + "\\n");
        EXPECT_TRUE(std::regex_search(summary, row)) << name << " in\n" << summary;
    }
}

}  // namespace
