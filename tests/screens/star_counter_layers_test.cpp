/*
 * Reads the draw commands of a finished frame to check what is painted above and below the star
 * counter. Position in the command list stands for depth, a later command covering an earlier one,
 * so the tests compare the first or last index of commands by their source name. They start from a
 * dashboard that has run for half a second, change what is on screen, and then look at one fresh
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/draw_list.h"
#include "menu_fixture.h"
#include "screens/popups/show_alert.h"

namespace {

using menu_test::MenuGame;

// Where in the frame's draw order the first command drawn by `source` stands; -1 when none.
int FirstDrawn(const engine::DrawList& frame, const std::string& source) {
    for (size_t i = 0; i < frame.commands.size(); ++i)
        if (frame.commands[i].source == source) return static_cast<int>(i);
    return -1;
}
int LastDrawn(const engine::DrawList& frame, const std::string& source) {
    // The index is unsigned, so it is tested before it is lowered: with 3 commands the body sees
    // 2, 1, 0, and an empty list never enters it.
    for (size_t i = frame.commands.size(); i-- > 0;)
        if (frame.commands[i].source == source) return static_cast<int>(i);
    return -1;
}

struct Dashboard : MenuGame {
    Dashboard() {
        ToDashboard();
        runner.Advance(0.5);
    }
    const engine::DrawList& Frame() {
        runner.Frames(1);
        return runner.platform().lastFrame();
    }
};

TEST(StarCounterLayers, AFlyingStarCrossesAboveTheCounter) {
    Dashboard d;
    DashboardScript::Inst->GenerateStarObj();
    d.runner.Advance(1.9);  // nearly landed: over the counter
    const engine::DrawList& frame = d.Frame();
    const int counter = FirstDrawn(frame, "StarCounter");
    const int star = FirstDrawn(frame, "FlyingStar");
    ASSERT_GE(counter, 0);
    ASSERT_GE(star, 0);
    // The star's earliest command is held against the counter's latest text command, so no part of
    // the text may cover the star.
    EXPECT_GT(star, LastDrawn(frame, "StarText"));
}

TEST(StarCounterLayers, AnAlertDimsTheCounterToo) {
    Dashboard d;
    ShowAlert("test");
    d.runner.Frames(2);
    const engine::DrawList& frame = d.Frame();
    const int counter = LastDrawn(frame, "StarText");
    const int panel = FirstDrawn(frame, "AlertPanel");
    ASSERT_GE(counter, 0);
    ASSERT_GE(panel, 0);
    bool dimmed = false;
    // Only a command strictly between the two counts: a Blocker beneath the counter, or one over
    // the panel, does not pass.
    for (int i = counter + 1; i < panel; ++i)
        dimmed = dimmed || frame.commands[static_cast<size_t>(i)].source == "Blocker";
    EXPECT_TRUE(dimmed) << "the alert's dim is drawn between the counter and the alert";
}

TEST(StarCounterLayers, ScreensAndTheMenuStayBeneathTheCounter) {
    for (const char* button : {"StoreButton", "PlayButton", "SettingsButton", "RulesButton"}) {
        SCOPED_TRACE(button);
        Dashboard d;
        d.OpenFromMenu(button);
        const engine::DrawList& frame = d.Frame();
        const int backdrop = LastDrawn(frame, "Backdrop");
        ASSERT_GE(backdrop, 0);
        // A missing counter fails here as well, since FirstDrawn gives -1 and the backdrop's index
        // is at least 0.
        EXPECT_LT(backdrop, FirstDrawn(frame, "StarCounter"));
        d.runner.BackKey();
        d.runner.Advance(0.6);
        const engine::DrawList& back = d.Frame();
        ASSERT_NE(d.Find("MainMenu"), nullptr);
        EXPECT_GE(FirstDrawn(back, "StarCounter"), 0) << "the counter is still drawn";
    }
}

}  // namespace
