/*
 * Checks what the in-play display shows and what its option buttons do. Taps go through the real
 * buttons, except for an unknown key, which is handed to OnPlayingOptionsClick directly. An
 * engine::Ref to the display tells whether the play scene was replaced, since the scene name alone
 * stays "Play" after a restart. The click counter is compared with its value just before the
 * action, so sounds made while opening a level don't count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ref.h"
#include "play_ui_fixture.h"

namespace {

using test::PlayUiFixture;

// What a tap on one of the display's buttons leads to, one frame after the scene change.
struct OptionCase {
    std::string button;  // object name of the button tapped
    bool showClearLevels;
    std::string sceneAfter;
    bool freshDisplay;  // the play scene was built anew
    int levelAfter;
};

TEST(PlayUiOptions, EachButtonClicksThenActs) {
    const int level = 4;
    // The tests start on index 4, so the 0 after PlayAgainButton is a real reset and not the value
    // it began with.
    const std::vector<OptionCase> cases = {
        {"BackButton", false, "Dashboard", false, level},
        {"RestartButton", false, "Play", true, level},
        {"HintButton", false, "Play", false, level},
        {"KeyButton", false, "Play", false, level},
        {"PlayAgainButton", true, "Dashboard", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PlayUiFixture f;
        f.Open(level);
        // PlayAgainButton belongs to the cleared panel, which is hidden when a level opens, so the
        // panel must be shown before the tap.
        if (c.showClearLevels) f.display().clearLevels->SetActive(true);
        // The reference turns false once the display it points to is destroyed.
        engine::Ref<PlayingUI> before(&f.display());
        const int clicks = f.Clicks();
        f.TapNamed(c.button);
        EXPECT_EQ(f.Clicks(), clicks + 1) << "every button clicks first";
        f.runner.Frames(2);
        EXPECT_EQ(f.runner.engine().sceneName(), c.sceneAfter);
        EXPECT_EQ(BasicStuff::LeveleNo, c.levelAfter);
        if (c.sceneAfter == "Play") {
            ASSERT_TRUE(PlayingUI::Inst);
            EXPECT_EQ(static_cast<bool>(before), !c.freshDisplay);
            // After a restart `before` is empty and Inst points to the new display, so they
            // differ. After a hint or key tap both still point to the same one.
            EXPECT_NE(PlayingUI::Inst.get() == before.get(), c.freshDisplay);
        } else {
            EXPECT_FALSE(before) << "the play scene was replaced";
        }
    }
}

TEST(PlayUiOptions, RestartStartsTheSameLevelFromAnEmptyBoardAndKeepsTheBalance) {
    PlayUiFixture f;
    f.Open(2);
    const int balance = GS::Inst->starCount;
    const auto first = f.board().mapObject.front();
    f.runner.Tap(f.runner.ScreenOf(first.get()));
    // One dot must be selected before the restart, or the empty list checked afterwards would
    // prove nothing.
    ASSERT_EQ(f.board().tmpList.size(), 1u);
    f.TapNamed("RestartButton");
    f.runner.Frames(2);
    EXPECT_TRUE(f.board().tmpList.empty());
    EXPECT_EQ(f.board().time, 0);
    EXPECT_EQ(BasicStuff::LeveleNo, 2);
    EXPECT_EQ(GS::Inst->starCount, balance);
    EXPECT_EQ(f.display().Star->text(), std::to_string(balance));
}

TEST(PlayUiOptions, AnUnknownKeyStillClicksAndDoesNothingElse) {
    PlayUiFixture f;
    f.Open(3);
    engine::Ref<PlayingUI> before(&f.display());
    const int clicks = f.Clicks();
    // The click sounds before the key is looked at, so a key that matches no option still adds one
    // click.
    f.display().OnPlayingOptionsClick("shop");
    f.runner.Frames(2);
    EXPECT_EQ(f.Clicks(), clicks + 1);
    EXPECT_TRUE(before) << "no scene was loaded";
    EXPECT_EQ(BasicStuff::LeveleNo, 3);
}

TEST(PlayUiOptions, TheDisplayShowsTheLevelAndTheBalanceAndTakesTheClock) {
    PlayUiFixture f;
    // The balance is set before Open, so the display has to pick it up as it starts. Index 11
    // likewise has to come out as "Level 12".
    GS::Inst->starCount = 27;
    f.Open(11);
    auto* levelText = f.runner.Find("LevelText")->GetComponent<engine::Text>();
    EXPECT_EQ(levelText->text(), "Level 12");
    EXPECT_EQ(f.display().Star->text(), "27");
    ASSERT_TRUE(f.board().timerTxt);
    // The label the board uses for its clock sits two levels below the display's object, so the
    // two scripts share that one text.
    EXPECT_EQ(f.board().timerTxt->gameObject().parent()->parent(), &f.display().gameObject());
    EXPECT_EQ(f.display()._canvas->planeDistance, PlayingUI::kFarDistance);
    EXPECT_FALSE(f.display().clearLevels->activeSelf());
}

TEST(PlayUiOptions, CanvasDistanceMovesBetweenNearAndFar) {
    PlayUiFixture f;
    f.Open(0);
    f.display().SetCanvasDistance(true);
    // Plain numbers instead of the PlayingUI constants pin the distances themselves: true gives 1
    // and false gives 20.
    EXPECT_EQ(f.display()._canvas->planeDistance, 1);
    f.display().SetCanvasDistance(false);
    EXPECT_EQ(f.display()._canvas->planeDistance, 20);
}

}  // namespace
