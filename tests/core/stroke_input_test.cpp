/*
 * Feeds simulated presses, moves and releases to a board and checks the selected dots, the undrawn
 * codes, the line and its markers. A test opens a level by zero-based index, sends touches through
 * the fixture's runner at screen points worked out from dots or world positions, then reads the
 * board's state back. The line holds one point per selected dot plus a free end, so one dot gives
 * two points. Lifting a single finger slides the free end back to the last dot over game time.
 * Touches build on each other within a test, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/point_cell.h"
#include "board_fixture.h"
#include "engine/camera.h"
#include "engine/client_screens.h"

namespace {

using Codes = std::vector<std::string>;
using Names = std::vector<std::string>;
using engine::Vec2;
using engine::Vec3;
using test::BoardFixture;
using test::Near;

// A point of the backdrop, well away from every dot of level 1.
constexpr Vec3 kEmptySpot{0, -0.5f, 0};

// Starting from 01 walks each edge against its stored direction. The move 01 to 00 reads "0100",
// which is not in the list, so the board has to find and use up "0001" instead.
TEST(StrokeInput, LevelOneSolvedFromDotOneConsumesReversedCodes) {
    struct Step {
        const char* tap;
        Names selected;
        // The codes left after the tap, compared position by position, so using one up must keep
        // the others in stored order.
        Codes undrawn;
    };
    const std::vector<Step> steps = {
        {"01", {"01"}, {"0001", "0102", "0200"}},
        {"00", {"01", "00"}, {"0102", "0200"}},  // "0001" reversed
        {"02", {"01", "00", "02"}, {"0102"}},    // "0200" reversed
        {"01", {"01", "00", "02"}, {}},          // "0102" reversed; the last dot is not added
    };
    BoardFixture f;
    f.Open(0);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        f.TapDot(s.tap);
        EXPECT_EQ(f.Selected(), s.selected);
        EXPECT_EQ(f.board().pairLevel, s.undrawn);
    }
    EXPECT_TRUE(f.board().gameOver);
    // The count was already 4 after the third tap, three dots plus the free end, so the closing
    // tap adds no point.
    EXPECT_EQ(f.board().followline->positionCount(), 4);
}

// The state is read between press and release, so a selection that waited for a move or for the
// finger to lift would fail here.
TEST(StrokeInput, APressAloneSelectsWithoutAnyDrag) {
    BoardFixture f;
    f.Open(0);
    f.runner.Press(f.ScreenOf("00"));
    EXPECT_EQ(f.Selected(), Names{"00"});
    // Index 0 is pinned to the dot and index 1 is the free end, which begins at the same place
    // because the finger is there.
    EXPECT_EQ(f.board().followline->positionCount(), 2);
    EXPECT_TRUE(Near(f.board().followline->GetPosition(0), f.WorldOf("00")));
    EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf("00")));
    f.runner.Release(f.ScreenOf("00"));
    f.runner.Press(f.ScreenOf("01"));  // a second press, no movement in between
    EXPECT_EQ(f.Selected(), (Names{"00", "01"}));
    EXPECT_EQ(f.board().followline->positionCount(), 3);
    EXPECT_TRUE(Near(f.board().followline->GetPosition(1), f.WorldOf("01")));
}

// A refused touch changes neither the selection nor the codes, yet the free end still goes to the
// finger.
TEST(StrokeInput, RefusedTouchesOnlyMoveTheFreeEnd) {
    struct Case {
        const char* name;
        Names before;     // taps that set the stroke up
        const char* dot;  // pressed, a little off its centre
        Names selected;
        Codes undrawn;
    };
    const std::vector<Case> cases = {
        {"the last selected dot again", {"01"}, "01", {"01"}, {"0001", "0102", "0200"}},
        {"back along the edge just drawn", {"01", "02"}, "01", {"01", "02"}, {"0001", "0200"}},
        {"back along an older edge", {"01", "02", "00"}, "02", {"01", "02", "00"}, {"0001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.Open(0);
        for (const auto& name : c.before) f.TapDot(name);
        f.runner.Advance(0.3);  // let the slide-backs of those taps finish
        // The offset is about 0.22 units long, far above the 0.02 tolerance below, so a free end
        // snapped to the dot's centre cannot pass for one at the finger.
        const Vec3 off = f.WorldOf(c.dot) + Vec3{0.2f, 0.1f, 0};
        f.runner.Press(f.ScreenOfWorld(off));
        EXPECT_EQ(f.Selected(), c.selected);
        EXPECT_EQ(f.board().pairLevel, c.undrawn);
        EXPECT_EQ(f.board().followline->positionCount(), static_cast<int>(c.selected.size()) + 1);
        EXPECT_TRUE(Near(f.FreeEnd(), {off.x, off.y, 0}, 0.02f));
    }
}

TEST(StrokeInput, FreeEndFollowsTheFingerOverTheBackdropOnlyOnceADotIsSelected) {
    BoardFixture f;
    f.Open(0);
    f.runner.Press(f.ScreenOfWorld(kEmptySpot));
    EXPECT_TRUE(f.board().tmpList.empty());
    // Before the first dot the line has just one point; a touch on the backdrop must not add
    // another.
    EXPECT_EQ(f.board().followline->positionCount(), 1);
    f.runner.Release(f.ScreenOfWorld(kEmptySpot));

    f.runner.Press(f.ScreenOf("00"));
    f.runner.Move(f.ScreenOfWorld(kEmptySpot));
    EXPECT_TRUE(Near(f.FreeEnd(), kEmptySpot, 0.02f));
    // The finger marker trails the free end by one frame.
    f.runner.Move(f.ScreenOfWorld(kEmptySpot));
    ASSERT_TRUE(f.board().startPoint);
    EXPECT_TRUE(Near(f.board().startPoint->transform().localPosition, kEmptySpot, 0.02f));
}

TEST(StrokeInput, TwoFingersDoNothingThatFrame) {
    BoardFixture f;
    f.Open(0);
    f.runner.Press(f.ScreenOf("00"));
    f.runner.Move(f.ScreenOfWorld(kEmptySpot));
    // The finger marker trails the free end by a frame: it is still on the dot.
    ASSERT_TRUE(Near(f.board().startPoint->transform().localPosition, f.WorldOf("00")));

    // A second finger lands while the first moves onto a dot that has an undrawn edge.
    f.runner.Move(f.ScreenOf("01"), 2);
    // "0001" is undrawn, so the same move with one finger would have selected 01.
    EXPECT_EQ(f.Selected(), Names{"00"});
    EXPECT_TRUE(Near(f.FreeEnd(), kEmptySpot, 0.02f));
    // The marker lags, so it still had a step to make towards the free end. Staying on 00 shows
    // that the whole update was skipped, not only the selection.
    EXPECT_TRUE(Near(f.board().startPoint->transform().localPosition, f.WorldOf("00")))
        << "the finger marker must not move either";

    // Lifting with two fingers down starts no slide-back.
    engine::InputState& in = f.runner.platform().nextInput();
    // The input is written by hand so that the release frame itself reports two fingers. The count
    // goes back to 0 only after that frame has run.
    in.held = false;
    in.released = true;
    in.fingers = 2;
    in.position = f.ScreenOf("01");
    f.runner.Frames(1);
    f.runner.platform().nextInput().fingers = 0;
    // Half a second is longer than a slide-back needs, so one started by mistake would have
    // brought the free end to 00 by now.
    f.runner.Advance(0.5);
    EXPECT_EQ(f.Selected(), Names{"00"});
    EXPECT_TRUE(Near(f.FreeEnd(), kEmptySpot, 0.02f));
}

// In key mode an undrawn edge is not enough: the dot must also be the marked one. Once 03 is
// taken, "0301" marks 01; once 01 is taken, "0104" marks 04.
TEST(StrokeInput, KeyModeHoldsThePlayerToTheStoredSolution) {
    // Level 6: 0301 0104 0403 0302 0201 0100 0004.
    struct Step {
        const char* tap;
        Names selected;
        const char* keyMarker;  // dot that holds the key marker afterwards, "" for none
    };
    const std::vector<Step> steps = {
        {"01", {}, ""},  // not the start dot
        {"04", {}, ""},  // neither
        {"03", {"03"}, "01"},
        {"04", {"03"}, "01"},  // "0403" is undrawn, but "01" is the marked dot
        {"03", {"03"}, "01"},  // the last dot itself
        {"01", {"03", "01"}, "04"},
        {"03", {"03", "01"}, "04"},  // back along "0301", drawn
        {"04", {"03", "01", "04"}, "03"},
    };
    BoardFixture f;
    f.Open(5, false, true);
    // A spark already stands on the board before the first tap, as the start marker.
    ASSERT_TRUE(f.board().currentSpark);
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("tap ") + s.tap);
        f.TapDot(s.tap);
        EXPECT_EQ(f.Selected(), s.selected);
        MainScript& b = f.board();
        if (*s.keyMarker == '\0') {
            EXPECT_FALSE(b.nextSolutions);
            EXPECT_FALSE(b.startPoint) << "no finger marker before the first dot";
            EXPECT_EQ(b.followline->positionCount(), 1);
        } else {
            ASSERT_TRUE(b.nextSolutions);
            EXPECT_EQ(b.nextSolutions->parent(), f.Dot(s.keyMarker));
            // The position is relative to the parent dot, so the marker is centred on it and one
            // unit away along z.
            EXPECT_TRUE(Near(b.nextSolutions->transform().localPosition, {0, 0, -1}));
            // The spark sits on the latest accepted dot.
            ASSERT_TRUE(b.currentSpark);
            EXPECT_EQ(b.currentSpark->parent(), f.Dot(s.selected.back()));
        }
    }
}

TEST(StrokeInput, FirstDotReplacesTheStartMarkerWithTheSpark) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "hint");
        BoardFixture f;
        f.Open(5, !key, key);
        ASSERT_TRUE(f.board().currentSpark);
        // This reference is kept apart from the board's own field. It turns false when the object
        // is destroyed, so the check below proves that the old marker is gone and not merely
        // replaced in the field.
        engine::Ref<engine::GameObject> startMarker = f.board().currentSpark;
        f.runner.Press(f.ScreenOf("03"));
        EXPECT_FALSE(startMarker) << "the start marker must go at once";
        ASSERT_TRUE(f.board().currentSpark);
        EXPECT_EQ(f.board().currentSpark->parent(), f.Dot("03"));
        EXPECT_TRUE(Near(f.board().currentSpark->transform().localPosition, {0, 0, -1}));
        ASSERT_TRUE(f.board().startPoint);
        EXPECT_EQ(f.board().startPoint->parent(), nullptr);
        // One spark only: the earlier one goes at once when the next dot is accepted.
        engine::Ref<engine::GameObject> spark = f.board().currentSpark;
        // "0301" is the first stored code, so 01 is accepted in both the hint and the key run.
        f.runner.Move(f.ScreenOf("01"));
        EXPECT_EQ(f.Selected(), (Names{"03", "01"}));
        EXPECT_FALSE(spark);
    }
}

TEST(StrokeInput, LiftingOverEmptySpaceSlidesTheFreeEndBackInGameTime) {
    BoardFixture f;
    f.Open(0);
    f.runner.Press(f.ScreenOf("00"));
    f.runner.Move(f.ScreenOfWorld(kEmptySpot));
    f.runner.Release(f.ScreenOfWorld(kEmptySpot));
    const Vec3 dot = f.WorldOf("00");
    const float span = (kEmptySpot - dot).Length();
    // In the release frame the slide starts from where the finger left.
    EXPECT_TRUE(Near(f.FreeEnd(), kEmptySpot, 0.02f));
    f.runner.Frames(6);  // 0.1 s
    // Six frames are half of the 0.2 s slide. A steady slide would leave 0.5 of the span; the band
    // from 0.3 to 0.7 allows for some easing but rejects a jump or a standstill.
    const float left = (f.FreeEnd() - dot).Length();
    EXPECT_GT(left, 0.3f * span);
    EXPECT_LT(left, 0.7f * span);
    f.runner.Frames(6);  // 0.2 s
    EXPECT_TRUE(Near(f.FreeEnd(), dot));
    EXPECT_EQ(f.Selected(), Names{"00"});
}

// One 0.25 s frame outlasts the 0.2 s slide. A slide counted in frames would have barely begun,
// and one without an upper limit would run past the dot.
TEST(StrokeInput, SlideBackCountsGameTimeNotFrames) {
    BoardFixture f;
    f.Open(0);
    f.runner.Press(f.ScreenOf("00"));
    f.runner.Release(f.ScreenOfWorld(kEmptySpot));
    f.runner.Stall(0.25);  // one long frame
    EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf("00")));
}

TEST(StrokeInput, TouchesAreCastThroughTheBoardsOwnCamera) {
    BoardFixture f;
    f.Open(0);
    MainScript& b = f.board();
    // A camera on the surviving object comes first among the scene's cameras, far from the board.
    engine::GameObject* decoy = f.runner.engine().CreateObject("Decoy", f.runner.Find("GameState"));
    decoy->transform().localPosition = {500, 500, -10};
    decoy->AddComponent<engine::Camera>();
    // Guards the set-up: if the engine's main camera were the board's own, the tap would succeed
    // whichever of the two the board used.
    ASSERT_NE(engine::Camera::Main(f.runner.engine()), b._mainCamera.get());
    const Vec2 screen = f.runner.platform().ScreenSize();
    f.runner.Tap(b._mainCamera->WorldToScreen(f.WorldOf("01"), screen));
    EXPECT_EQ(f.Selected(), Names{"01"});
}

TEST(StrokeInput, EachSelectionClicksAndChangesOnlyThatDotsLook) {
    struct Case {
        const char* name;
        int level;
        bool sound;
    };
    // Level 6 passes "03", "01" and "04" twice; level 46 ends on a dot not selected before.
    const std::vector<Case> cases = {
        {"level 6", 5, true}, {"level 46", 45, true}, {"level 6, sound off", 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.Open(c.level);
        GS::Inst->isSound = c.sound;
        const std::string click = GS::Inst->SFX->clip->name;
        // Counts played clips that carry the click's name. Comparing the count before and after
        // each tap keeps earlier clicks and other sounds out of the result.
        auto clicks = [&] {
            int n = 0;
            for (const auto& clip : f.runner.platform().PlayedClips()) n += clip == click;
            return n;
        };
        auto looksSelected = [&](const std::string& name) {
            const auto* cell = f.Dot(name)->GetComponent<PointCell>();
            return cell->_mesh->sprite == cell->_selected;
        };
        const auto path = BoardFixture::SolutionPath(c.level);
        for (size_t i = 0; i < path.size(); ++i) {
            SCOPED_TRACE("tap " + std::to_string(i) + " on " + path[i]);
            const bool last = i + 1 == path.size();
            const int before = clicks();
            f.TapDot(path[i]);
            // Level 6 has seven codes and so eight taps: the first seven click and the eighth,
            // which solves it, does not. With sound off the count never moves.
            EXPECT_EQ(clicks(), before + (c.sound && !last ? 1 : 0))
                << "a click per accepted dot, also a second time; none for the final one";
            const Names selected = f.Selected();
            // Every dot is checked after every tap, so a look changed on the wrong dot shows up
            // too. The closing dot is not added to the selection, so on level 46 it must keep its
            // plain look.
            for (const auto& dot : f.board().mapObject) {
                const bool chosen =
                    std::find(selected.begin(), selected.end(), dot->name()) != selected.end();
                EXPECT_EQ(looksSelected(dot->name()), chosen) << "dot " << dot->name();
            }
        }
        EXPECT_TRUE(f.board().gameOver);
    }
}

TEST(StrokeInput, TouchesOverBlockingUiNeverReachTheBoard) {
    BoardFixture f;
    f.Open(0);
    f.runner.Press(f.ScreenOf("00"));
    f.runner.Move(f.ScreenOfWorld(kEmptySpot));
    // Taken before the cover appears, so the later comparison shows that the free end stayed
    // exactly where the last uncovered move left it.
    const Vec3 end = f.FreeEnd();
    // Stands for a screen over the whole window.
    engine::GameObject* cover = f.runner.engine().CreateObject("cover");
    f.runner.engine().clientScreens().Add(*cover->AddComponent<engine::Component>());
    // 01 has an undrawn edge to 00, so without the cover this move would select it.
    f.runner.Move(f.ScreenOf("01"));
    EXPECT_EQ(f.Selected(), Names{"00"});
    EXPECT_TRUE(Near(f.FreeEnd(), end)) << "neither a selection nor a drag";
    f.runner.Release(f.ScreenOf("01"));
    EXPECT_EQ(f.Selected(), Names{"00"}) << "nor a selection on release";
    f.runner.Advance(0.3);
    EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf("00")))
        << "a finger lifted over the UI still lets the free end slide back";
}

}  // namespace
