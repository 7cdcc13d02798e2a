#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/refusal_flash.h"
#include "board_fixture.h"
#include "engine/renderers.h"
#include "engine/ui/rect_transform.h"
#include "screens/popups/show_alert.h"

namespace {

using Codes = std::vector<std::string>;
using Names = std::vector<std::string>;
using engine::Vec2;
using engine::Vec3;
using test::BoardFixture;
using test::Near;

float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

// Level 16: a quick straight flick from the top dot through the left middle dot to the corner,
// sampled as a phone reports it, 80 px apart at 450x800. No sample lands on the middle dot or on
// the corner, and the finger lifts past the corner.
TEST(StrokeFeel, AFlickThroughThreeDotsDrawsBothEdges) {
    struct Case {
        const char* name;
        bool key;
        const char* keyMarker;
    };
    for (const Case c : {Case{"normal mode", false, ""}, Case{"key mode", true, "05"}}) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.runner.platform().SetScreenSize({450, 800});
        f.Open(15, false, c.key);
        const Vec2 top = f.ScreenOf("00"), middle = f.ScreenOf("03"), corner = f.ScreenOf("01");
        const Vec2 along = (corner - top) * (1 / Distance(corner, top));
        const float dotRadius = Distance(f.ScreenOfWorld(f.WorldOf("00") + Vec3{0.34f, 0, 0}), top);
        std::vector<Vec2> samples;
        for (int i = 0; i < 6; ++i) samples.push_back(top + along * (-10.0f + 80.0f * i));
        for (size_t i = 1; i < samples.size(); ++i) {
            ASSERT_GT(Distance(samples[i], middle), dotRadius) << "sample " << i << " misses 03";
            ASSERT_GT(Distance(samples[i], corner), dotRadius) << "sample " << i << " misses 01";
        }
        ASSERT_GT(Distance(samples.back(), top), Distance(corner, top)) << "it ends past 01";

        f.runner.Press(samples.front());
        for (size_t i = 1; i + 1 < samples.size(); ++i) f.runner.Move(samples[i]);
        f.runner.Release(samples.back());
        EXPECT_EQ(f.Selected(), (Names{"00", "03", "01"}));
        EXPECT_EQ(f.board().followline->positionCount(), 4);
        EXPECT_EQ(f.board().pairLevel,
                  (Codes{"0105", "0502", "0204", "0403", "0305", "0504", "0400"}));
        EXPECT_TRUE(Near(f.board().followline->GetPosition(1), f.WorldOf("03")));
        EXPECT_TRUE(Near(f.board().followline->GetPosition(2), f.WorldOf("01")));
        if (c.key) {
            ASSERT_TRUE(f.board().nextSolutions);
            EXPECT_EQ(f.board().nextSolutions->parent(), f.Dot(c.keyMarker));
        }
        f.runner.Advance(0.3);
        EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf("01"))) << "it slides back to the corner";
    }
}

// The same path dragged slowly, a few pixels a frame, plays exactly as a flick does.
TEST(StrokeFeel, ASlowDragAcrossTheSameDotsPlaysAsBefore) {
    BoardFixture f;
    f.runner.platform().SetScreenSize({450, 800});
    f.Open(15);
    f.runner.Drag({f.ScreenOf("00"), f.ScreenOf("03"), f.ScreenOf("01")}, 60);
    EXPECT_EQ(f.Selected(), (Names{"00", "03", "01"}));
    EXPECT_EQ(f.board().pairLevel.size(), 7u);
}

// A flick past a dot it may not take leaves the stroke where it was.
TEST(StrokeFeel, AFlickAcrossARefusedDotKeepsTheStroke) {
    BoardFixture f;
    f.runner.platform().SetScreenSize({450, 800});
    f.Open(15);
    // Down the left side first: 00 -> 03 -> 01; then back up across 03, along the drawn edge.
    f.TapDot("00");
    f.TapDot("03");
    f.TapDot("01");
    const Vec2 corner = f.ScreenOf("01"), top = f.ScreenOf("00");
    f.runner.Press(corner);
    f.runner.Move(corner + (top - corner) * 0.75f);
    EXPECT_EQ(f.Selected(), (Names{"00", "03", "01"}));
    EXPECT_EQ(f.board().pairLevel.size(), 7u);
    f.runner.Release(corner + (top - corner) * 0.75f);
}

// The stroke's free end keeps following the finger over the in-play buttons; whatever stands
// over the board (an alert here) still keeps it still.
TEST(StrokeFeel, TheFreeEndFollowsTheFingerOverTheInPlayButtons) {
    struct Case {
        const char* name;
        bool alert;
    };
    for (const Case c : {Case{"over the buttons", false}, Case{"under an alert", true}}) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.Open(0);
        f.runner.Press(f.ScreenOf("01"));
        if (c.alert) ShowAlert("Something to say");
        for (const char* button : {"BackButton", "RestartButton", "HintButton", "KeyButton"}) {
            SCOPED_TRACE(button);
            engine::GameObject* object = f.runner.Find(button);
            ASSERT_NE(object, nullptr);
            const Vec2 at = engine::RectOf(*object).ScreenCenter();
            f.runner.Move(at);
            const Vec3 world =
                f.board()._mainCamera->ScreenToWorld(at, f.runner.platform().ScreenSize());
            if (c.alert) {
                EXPECT_TRUE(Near(f.FreeEnd(), f.WorldOf("01"))) << "the alert takes the touch";
            } else {
                EXPECT_TRUE(Near(f.FreeEnd(), {world.x, world.y, 0}, 0.02f));
            }
        }
        EXPECT_EQ(f.Selected(), Names{"01"});
        // Lifting over a button is not a tap on it: the stroke goes on.
        f.runner.Release(engine::RectOf(*f.runner.Find("BackButton")).ScreenCenter());
        f.runner.Advance(0.3);
        EXPECT_EQ(f.runner.engine().sceneName(), "Play");
        EXPECT_EQ(f.Selected(), Names{"01"});
    }
}

// A tap on an in-play button still works it while a stroke is under way.
TEST(StrokeFeel, TheInPlayButtonsStillTakeTheirTaps) {
    BoardFixture f;
    f.Open(0);
    f.TapDot("01");
    f.runner.Tap(engine::RectOf(*f.runner.Find("BackButton")).ScreenCenter());
    f.runner.Frames(2);
    EXPECT_EQ(f.runner.engine().sceneName(), "Dashboard") << "the back button still leaves";
}

RefusalFlash* Flash(BoardFixture& f) {
    if (!f.board().startPoint) return nullptr;
    return f.board().startPoint->GetComponent<RefusalFlash>();
}

// Reaching a dot the stroke may not take flashes its free end; resting on the last dot, reaching
// a dot it takes, or a touch before any dot does not. The rules do not change.
TEST(StrokeFeel, ARefusedDotFlashesTheFreeEnd) {
    struct Case {
        const char* name;
        Names before;     // taps that set the stroke up
        const char* dot;  // then pressed and held there for a few frames
        bool flashes;
    };
    const std::vector<Case> cases = {
        {"back along the edge just drawn", {"01", "02"}, "01", true},
        {"the last selected dot itself", {"01"}, "01", false},
        {"a dot it takes", {"01"}, "02", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.Open(0);
        for (const auto& name : c.before) f.TapDot(name);
        f.runner.Advance(RefusalFlash::kSeconds + 0.05);
        ASSERT_NE(Flash(f), nullptr);
        ASSERT_FALSE(Flash(f)->playing());
        const Codes undrawn = f.board().pairLevel;
        f.runner.Press(f.ScreenOf(c.dot));
        EXPECT_EQ(Flash(f)->playing(), c.flashes);
        const auto* sprite = f.board().startPoint->GetComponent<engine::SpriteRenderer>();
        f.runner.Frames(1);
        EXPECT_EQ(sprite->color.g < 0.9f, c.flashes) << "the marker is tinted while it flashes";
        for (int i = 0; i < 30; ++i) f.runner.Move(f.ScreenOf(c.dot));
        EXPECT_FALSE(Flash(f)->playing()) << "once per arrival, however long the finger rests";
        EXPECT_FLOAT_EQ(sprite->color.g, 1) << "and the colour comes back";
        if (c.flashes) {
            EXPECT_EQ(f.board().pairLevel, undrawn) << "a flash only";
        }
        f.runner.Release(f.ScreenOf(c.dot));
    }
}

TEST(StrokeFeel, NoFlashBeforeTheFirstDotInKeyMode) {
    BoardFixture f;
    f.Open(5, false, true);
    f.TapDot("01");  // not the start dot
    EXPECT_FALSE(f.board().startPoint);
    EXPECT_TRUE(f.board().tmpList.empty());
}

// Each drawn edge is a light tap of the vibration motor and the solve a longer one, while the
// switch is on.
TEST(StrokeFeel, DrawnEdgesAndTheSolveVibrate) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        BoardFixture f;
        f.Open(0);
        GS::Inst->isVibration = on;
        for (const char* dot : {"01", "00", "02", "01"}) f.TapDot(dot);
        ASSERT_TRUE(f.board().gameOver);
        const std::vector<int> felt = f.runner.platform().vibrations();
        if (on) {
            ASSERT_EQ(felt.size(), 3u) << "two edges, then the edge that solves it";
            EXPECT_EQ(felt[0], felt[1]);
            EXPECT_GT(felt[2], felt[0]);
        } else {
            EXPECT_TRUE(felt.empty());
        }
    }
}

}  // namespace
