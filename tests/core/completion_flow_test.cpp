/*
 * Plays levels through the board fixture and checks what happens from the first touched dot until
 * the level-complete popup opens. A test opens a level, draws its solution by taps or by a drag,
 * then reads the board, the shared GS::Inst and the stored preferences. Two kinds of time matter:
 * the level clock counts real seconds, while the popup delay runs in game time. Advance moves both
 * along, whereas Stall makes one long frame in which game time falls behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/json_record.h"
#include "screens/play/playing_ui.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using test::BoardFixture;
using test::Near;

// Stands in for the level-complete popup and notes when it was opened.
struct PopupProbe {
    // Game times of the openings, one entry for each, so the size also tells how often the popup
    // opened.
    std::vector<double> openedAt;
    GameObject* parentSeen = nullptr;
    // Replaces the popup factory in GS::Inst, so it is called once the level is open and before
    // the solve. The callback keeps a pointer to this probe, which must therefore stay in place
    // for as long as the board may still open the popup. It returns a real object under the given
    // parent, as the caller expects one.
    void Install() {
        GS::Inst->winPrefeb = [this](GameObject* parent) {
            openedAt.push_back(engine::Engine::Current().time().time);
            parentSeen = parent;
            return engine::Engine::Current().CreateObject("WinProbe", parent);
        };
    }
};

TEST(Completion, LevelOneStarsByTheClock) {
    struct Case {
        int seconds;
        int stars;
    };
    // Level 1 has 3 edges and so 4 points in its stroke: up to 4 seconds earn 3 stars, up to 8
    // earn 2, and anything slower earns 1. The cases sit on both sides of each limit.
    const std::vector<Case> cases = {{0, 3}, {4, 3}, {5, 2}, {8, 2}, {9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s");
        BoardFixture f;
        f.Open(0);
        // Half a second past the whole seconds, so the taps that follow add no tick.
        f.TapSolution(0, c.seconds + 0.5);
        MainScript& b = f.board();
        ASSERT_TRUE(b.gameOver);
        EXPECT_EQ(b.time, c.seconds);
        EXPECT_EQ(GS::Inst->_detail._levelList[0].starNumber, c.stars);
        // The clock stopped with the level.
        f.runner.Advance(2);
        EXPECT_EQ(b.time, c.seconds);
    }
}

TEST(Completion, TheClockStartsAtTheFirstDotAndCountsRealTime) {
    BoardFixture f;
    f.Open(0);
    f.runner.Advance(3);
    EXPECT_EQ(f.board().time, 0) << "no clock before the first dot";
    f.TapDot("00");
    f.runner.Stall(1.01);  // a real second in one frame that moves game time a third of that
    EXPECT_EQ(f.board().time, 1);
    // 1.01 and 2.5 seconds make 3.51 since the first dot, which is 3 whole ticks.
    f.runner.Advance(2.5);
    EXPECT_EQ(f.board().time, 3);
}

TEST(Completion, ClockTextTicksOncePerRealSecond) {
    BoardFixture f;
    f.Open(0);
    ASSERT_TRUE(f.board().timerTxt);
    const engine::Text& text = *f.board().timerTxt;
    const std::string shown = text.text();
    f.TapDot("00");
    EXPECT_EQ(text.text(), shown) << "untouched until the first tick";
    struct Mark {
        int seconds;
        const char* text;
    };
    // Runs on across the marks, which are totals since the first dot: going from 1 to 59 takes 58
    // more frames. Past 99 minutes the minutes field grows to three digits.
    int elapsed = 0;
    for (const Mark m : {Mark{1, "00:01"}, Mark{59, "00:59"}, Mark{60, "01:00"}, Mark{75, "01:15"},
                         Mark{6000, "100:00"}}) {
        // Each frame lasts one real second, so the clock ticks once per frame.
        for (; elapsed < m.seconds; ++elapsed) f.runner.Stall(1.0);
        EXPECT_EQ(f.board().time, m.seconds);
        EXPECT_EQ(text.text(), m.text);
    }
}

TEST(Completion, StoresProgressAndLeavesTheBalance) {
    BoardFixture f;
    f.Open(0, true, false);
    // Read after the level is open, so the comparison covers the solve alone.
    const int balance = GS::Inst->starCount;
    f.TapSolution(0);
    const auto& list = GS::Inst->_detail._levelList;
    EXPECT_EQ(list[0].starNumber, 3);
    EXPECT_TRUE(list[1].isUnlock);
    EXPECT_FALSE(list[2].isUnlock);
    EXPECT_FALSE(GS::Inst->isHint) << "the solve uses the hint up";
    EXPECT_EQ(GS::Inst->starCount, balance);

    // The stored document already holds the new rating and the unlocked level.
    engine::Prefs& prefs = f.runner.engine().prefs();
    EXPECT_EQ(prefs.GetInt("first"), 1);
    // Parsed back from the preferences instead of read from GS::Inst, which would show the new
    // rating even if nothing had been saved.
    auto stored = engine::FromJson<LevelDetail>(prefs.GetString("data"));
    ASSERT_TRUE(stored) << stored.error;
    ASSERT_GE(stored.value->_levelList.size(), 2u);
    EXPECT_EQ(stored.value->_levelList[0].starNumber, 3);
    EXPECT_TRUE(stored.value->_levelList[1].isUnlock);
}

TEST(Completion, TheLastDotGetsTheSparkButIsNotSelected) {
    BoardFixture f;
    f.Open(0);
    f.TapSolution(0);
    MainScript& b = f.board();
    const auto path = BoardFixture::SolutionPath(0);
    // The path 00 01 02 00 has 4 entries, but the closing dot is not added, which leaves 3.
    EXPECT_EQ(b.tmpList.size(), path.size() - 1);
    ASSERT_TRUE(b.currentSpark);
    EXPECT_EQ(b.currentSpark->parent(), f.Dot(path.back()));
    EXPECT_FALSE(b.startPoint) << "the finger marker goes with the completion";
    EXPECT_FALSE(b.nextSolutions);
    // Frozen: nothing that follows reaches the board.
    const auto before = b.followline->positions();
    f.runner.Press(f.ScreenOf("01"));
    f.runner.Move(f.ScreenOfWorld({0, -0.5f, 0}));
    EXPECT_EQ(b.followline->positions(), before);
}

TEST(Completion, PopupOpensAfterItsDelayInGameTime) {
    struct Case {
        const char* name;
        bool key;
        double delay;
    };
    for (const Case c : {Case{"normal", false, 0.5}, Case{"key", true, 0.3}}) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.Open(5, false, c.key);
        PopupProbe popup;
        popup.Install();
        f.TapSolution(5);
        ASSERT_TRUE(f.board().gameOver);
        // The solve is taken to have happened one frame before the time read here, and the
        // tolerance of 0.02 below allows for the popup opening on a frame boundary.
        const double solvedAt = f.runner.engine().time().time - engine::HeadlessRunner::kFrame;
        // Looks just before and just after the delay: in normal mode nothing at about 0.45 seconds
        // and one popup at about 0.55.
        f.runner.Advance(c.delay - 0.05);
        EXPECT_TRUE(popup.openedAt.empty());
        f.runner.Advance(0.1);
        ASSERT_EQ(popup.openedAt.size(), 1u);
        EXPECT_NEAR(popup.openedAt[0] - solvedAt, c.delay, 0.02);
        ASSERT_TRUE(PlayingUI::Inst);
        EXPECT_EQ(popup.parentSeen, &PlayingUI::Inst->gameObject()) << "on the in-play display";
        f.runner.Advance(1);
        EXPECT_EQ(popup.openedAt.size(), 1u) << "one popup only";
    }
}

TEST(Completion, PopupIsDroppedWhenThePlaySceneIsReplacedFirst) {
    BoardFixture f;
    f.Open(0);
    PopupProbe popup;
    popup.Install();
    f.TapSolution(0);
    // The scene is replaced while the popup is still waiting out its 0.5 seconds. The full second
    // that follows would be ample for it to open if the pending call had survived.
    f.runner.engine().LoadScene("Play");
    f.runner.Advance(1);
    EXPECT_TRUE(popup.openedAt.empty());
}

TEST(Completion, LastEdgeDrawnAsTheFingerLiftsStillSlidesBack) {
    BoardFixture f;
    f.Open(0);
    const auto path = BoardFixture::SolutionPath(0);  // 00 01 02 00
    f.runner.Press(f.ScreenOf(path[0]));
    f.runner.Move(f.ScreenOf(path[1]));
    f.runner.Move(f.ScreenOf(path[2]));
    // No move reaches the last dot; the release position itself draws the closing edge and
    // completes the level.
    f.runner.Release(f.ScreenOf(path[3]));
    MainScript& b = f.board();
    ASSERT_TRUE(b.gameOver);
    EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf(path[3])));
    f.runner.Advance(0.3);
    // The free end runs from the final dot back to the dot before it.
    EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf(path[2])));
}

}  // namespace
