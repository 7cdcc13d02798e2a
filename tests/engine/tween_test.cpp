/*
 * Checks the tween system at three levels: easing curves as plain functions, tweens started from
 * code, and the component that plays when its object is shown. World boots a headless engine with
 * a single object, and most tests start a tween on it, advance the clock by chosen amounts and
 * compare the object or the values the callbacks received. Times are picked to fall clearly before
 * or after a delay or an end, since progress moves in whole frames. The last test goes through the
 * UI fixture to check where an element is drawn.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/tween_components.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_runner.h"
#include "probe.h"
#include "ui_fixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vec3;

struct World {
    engine::HeadlessRunner runner;
    GameObject* object = nullptr;
    World() {
        runner.Boot([this](engine::Engine& e) {
            // Runs again whenever the scene is loaded, so after a reload object points to the new
            // bg and no longer to the destroyed one.
            e.RegisterScene("Only", [this](engine::Engine& en) { object = en.CreateObject("bg"); });
        });
        runner.Frames(1);
    }
    engine::Engine& engine() { return runner.engine(); }
};

TEST(TweenEase, EndpointsAndShapes) {
    struct Case {
        const char* name;
        std::function<float(float)> f;
        // Expected value at t = 0.5, which tells the shapes apart: 0.25 for a slow start, 0.75 for
        // a slow finish.
        float middle;
    };
    const engine::AnimationCurve flat = engine::AnimationCurve::EaseInOut();
    const std::vector<Case> cases = {
        {"linear", [](float t) { return engine::ApplyEase(Ease::Linear, t); }, 0.5f},
        {"in-out", [](float t) { return engine::ApplyEase(Ease::InOut, t); }, 0.5f},
        {"in", [](float t) { return engine::ApplyEase(Ease::In, t); }, 0.25f},
        {"out", [](float t) { return engine::ApplyEase(Ease::Out, t); }, 0.75f},
        {"flat-ended curve", [flat](float t) { return flat.Evaluate(t); }, 0.5f},
        {"linear curve", [](float t) { return engine::AnimationCurve::Linear().Evaluate(t); },
         0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.f(0), 0) << c.name;
        EXPECT_FLOAT_EQ(c.f(1), 1) << c.name;
        EXPECT_NEAR(c.f(0.5f), c.middle, 1e-5) << c.name;
        // Each sample may not exceed the next one; the small allowance absorbs float rounding.
        for (float t = 0; t < 1; t += 0.05f) EXPECT_LE(c.f(t), c.f(t + 0.05f) + 1e-6) << c.name;
    }
    // Flat ends: barely moving near both ends, unlike a straight line.
    EXPECT_LT(flat.Evaluate(0.02f), 0.002f);
    EXPECT_GT(flat.Evaluate(0.98f), 0.998f);
    // Kept out of the table because it rises above 1 and comes back, which would fail the check
    // that values never fall.
    EXPECT_FLOAT_EQ(engine::ApplyEase(Ease::OutBack, 1), 1);
    EXPECT_GT(engine::ApplyEase(Ease::OutBack, 0.7f), 1) << "overshoots before settling";
}

TEST(Tween, ScaleRunsForItsDurationAndFinishesOnce) {
    World w;
    int completed = 0;
    std::vector<float> updates;
    Tween::Scale(*w.object, {1, 1, 0}, {0, 1, 0}, 0.4)
        .OnUpdate([&](float e) { updates.push_back(e); })
        .OnComplete([&] { ++completed; });
    // No frame has run since the tween was created, so the starting value is applied by the call
    // itself.
    EXPECT_EQ(w.object->transform().localScale, (Vec3{1, 1, 0})) << "starts at once";
    w.runner.Advance(0.2);
    // Half of 0.4 has passed, so x is about half-way from 1 to 0; the tolerance leaves room for
    // the frame step.
    EXPECT_NEAR(w.object->transform().localScale.x, 0.5, 0.02);
    EXPECT_EQ(completed, 0);
    w.runner.Advance(0.2);
    // Compared exactly: the last update must land on the end value, not merely close to it.
    EXPECT_EQ(w.object->transform().localScale, (Vec3{0, 1, 0}));
    EXPECT_EQ(completed, 1);
    // Extra frames would reveal a second completion or a tween that stays registered on the
    // object.
    w.runner.Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::CountOn(*w.object), 0);
    ASSERT_FALSE(updates.empty());
    EXPECT_FLOAT_EQ(updates.back(), 1);
    EXPECT_TRUE(std::is_sorted(updates.begin(), updates.end()));
}

TEST(Tween, SeveralRunTogetherOnOneObject) {
    World w;
    Tween::Scale(*w.object, {1, 1, 0}, {0, 1, 0}, 0.4);
    Tween::Rotate(*w.object, {0, 0, 0}, {0, 90, 0}, 0.4);
    // Ends at 0.3, before the other two, and must hold its end value while they run on to 0.4.
    Tween::Position(*w.object, {0, 75, 0}, {-800, 75, 0}, 0.3).SetEase(Ease::InOut);
    EXPECT_EQ(Tween::CountOn(*w.object), 3);
    w.runner.Advance(0.4);
    EXPECT_EQ(w.object->transform().localScale, (Vec3{0, 1, 0}));
    EXPECT_EQ(w.object->transform().localEulerAngles, (Vec3{0, 90, 0}));
    EXPECT_EQ(w.object->transform().localPosition, (Vec3{-800, 75, 0}));
}

TEST(Tween, ValueTweenReportsEasedValues) {
    World w;
    std::vector<float> seen;
    Tween::Value(*w.object, 10, 20, 1, [&](float v) {
        seen.push_back(v);
    }).SetEase(engine::AnimationCurve::EaseInOut());
    w.runner.Advance(0.5);
    ASSERT_FALSE(seen.empty());
    // Half-way through the curve gives 10 + 10 * 0.5 = 15.
    EXPECT_NEAR(seen.back(), 15, 0.3);
    w.runner.Advance(0.6);
    EXPECT_FLOAT_EQ(seen.back(), 20);
    EXPECT_GE(seen.front(), 10);
}

TEST(Tween, DelayHoldsTheStart) {
    World w;
    std::vector<float> seen;
    Tween::Value(*w.object, 0, 1, 0.5, [&](float v) { seen.push_back(v); }).SetDelay(0.5);
    w.runner.Advance(0.45);
    // The callback stays silent during the delay; it does not even report the starting value.
    EXPECT_TRUE(seen.empty());
    // Brings the total to 1.45, past the delay and duration of 0.5 each.
    w.runner.Advance(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1);
}

TEST(Tween, RealtimeTweensIgnoreTheGameTimeCap) {
    World w;
    bool real_done = false, game_done = false;
    // The duration of 0.8 lies between the two clocks' progress in the stall below, about 0.33 of
    // game time and 1.0 of real time. The empty callback is accepted, as completion is all that
    // matters here.
    Tween::Value(*w.object, 0, 1, 0.8, {}).SetRealtime().OnComplete([&] { real_done = true; });
    Tween::Value(*w.object, 0, 1, 0.8, {}).OnComplete([&] { game_done = true; });
    w.runner.Stall(1.0);  // one long frame: game time moves a third of a second
    EXPECT_TRUE(real_done);
    EXPECT_FALSE(game_done);
}

TEST(Tween, DiesWithItsOwner) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject*)> kill;
    };
    const std::vector<Case> cases = {
        {"destroyed at the end of the frame",
         [](World& w, GameObject* o) { w.engine().Destroy(o); }},
        {"destroyed at once", [](World& w, GameObject* o) { w.engine().DestroyNow(o); }},
        {"parent destroyed", [](World& w, GameObject* o) { w.engine().Destroy(o->parent()); }},
        {"scene replaced", [](World& w, GameObject*) { w.engine().LoadScene("Only"); }},
    };
    for (const Case& c : cases) {
        World w;
        GameObject* child = w.engine().CreateObject("panel", w.object);
        int updates_after = 0, completed = 0;
        bool killed = false;
        Tween::Scale(*child, {1, 1, 1}, {0, 1, 1}, 0.4)
            .OnUpdate([&](float) { updates_after += killed ? 1 : 0; })
            .OnComplete([&] { ++completed; });
        // A quarter of the way through, so the tween is certainly running when its owner is
        // killed.
        w.runner.Advance(0.1);
        c.kill(w, child);
        w.runner.Frames(1);  // the destruction takes effect at the end of this frame
        // Set after the frame that carries out the destruction, so updates still made during that
        // frame are not counted.
        killed = true;
        // Well beyond the 0.4 duration: a tween that had survived would both update and complete
        // in this time.
        w.runner.Advance(1);
        EXPECT_EQ(updates_after, 0) << c.name;
        EXPECT_EQ(completed, 0) << c.name;
    }
}

TEST(Tween, StopsCallingABoundComponentOnceItIsGone) {
    World w;
    std::vector<std::string> journal;
    test::Probe* probe = test::AddProbe(w.engine().CreateObject("listener"), journal);
    int calls = 0;
    // The tween belongs to one object and is bound to a component on another, so the listener can
    // die while the tween's owner lives.
    Tween::Value(*w.object, 0, 1, 1, [&](float) { ++calls; }).BindTo(*probe);
    w.runner.Advance(0.2);
    const int before = calls;
    EXPECT_GT(before, 0);
    w.engine().Destroy(&probe->gameObject());
    w.runner.Frames(2);
    // Calls made up to the listener's removal are allowed, so the count is taken after it. The
    // tween would otherwise have had most of its second left to run.
    const int at_death = calls;
    w.runner.Advance(1);
    EXPECT_EQ(calls, at_death);
}

TEST(Tween, CancelEndsWithoutFinishing) {
    World w;
    bool completed = false;
    Tween t =
        Tween::Scale(*w.object, {1, 1, 1}, {2, 2, 2}, 0.5).OnComplete([&] { completed = true; });
    w.runner.Advance(0.1);
    EXPECT_TRUE(t.active());
    // Leaves the object at the value it had reached, without jumping to the end or calling
    // OnComplete, and the handle can still be asked about its state.
    t.Cancel();
    const Vec3 held = w.object->transform().localScale;
    w.runner.Advance(1);
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(completed);
    EXPECT_EQ(w.object->transform().localScale, held);
}

TEST(TweenComponent, PlaysWhenShownAndFollowsEditedEnds) {
    World w;
    GameObject* label = w.engine().CreateObject("backLbl", w.object);
    // Hidden before the component is added, so that nothing plays until its fields are set and the
    // label is shown.
    label->SetActive(false);
    auto* slide = label->AddComponent<engine::TweenPosition>();
    slide->from = {-600, 0, 0};
    slide->to = {0, 0, 0};
    slide->duration = 0.5;
    slide->delay = 0.2;
    int finished = 0;
    slide->onFinished = [&] { ++finished; };
    w.runner.Frames(3);
    EXPECT_FALSE(slide->playing());

    label->transform().localPosition = {0, 123, 0};
    label->SetActive(true);
    EXPECT_TRUE(slide->playing());
    // The opening code keeps the horizontal ends and takes the height the layout gave it.
    const float y = label->transform().localPosition.y;
    // The ends are edited while the component is already playing, and the slide must use the new
    // values.
    slide->from = {slide->from.x, y, 0};
    slide->to = {slide->to.x, y, 0};
    w.runner.Advance(0.1);
    // At 0.1 the delay of 0.2 is still running, and the label keeps its own place; the starting
    // end is not applied yet.
    EXPECT_EQ(label->transform().localPosition, (Vec3{0, 123, 0})) << "waiting out the delay";
    w.runner.Advance(0.3);
    // Now at 0.4, which is 0.2 into the slide, so x is still left of its end at 0.
    EXPECT_LT(label->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(label->transform().localPosition.y, 123);
    // Reaches 0.9, past the end at 0.2 + 0.5 = 0.7.
    w.runner.Advance(0.5);
    EXPECT_EQ(label->transform().localPosition, (Vec3{0, 123, 0}));
    EXPECT_EQ(finished, 1);

    // Shown again: plays again from the start.
    label->SetActive(false);
    label->SetActive(true);
    // Past the delay but only 0.1 into the slide; a component that had not restarted would still
    // stand at x = 0.
    w.runner.Advance(0.3);
    EXPECT_LT(label->transform().localPosition.x, 0);
}

TEST(Tween, PositionTweenMovesAUiElementOnScreen) {
    test::UiWorld w;
    GameObject* star = w.Box("star", w.root(), {0.5f, 0.5f}, {50, 50});
    Tween::Position(*star, {-200, -300, 0}, {200, 500, 0}, 2)
        .SetEase(engine::AnimationCurve::EaseInOut());
    w.runner.Frames(1);  // one frame in: the flat start has barely moved
    // The parent's centre is drawn at (360, 640) and screen y grows downwards, so (-200, -300)
    // appears at (160, 940) and the end (200, 500) at (560, 140).
    EXPECT_NEAR(w.DrawnBy("star")->rect.Center().x, 160, 0.5);
    EXPECT_NEAR(w.DrawnBy("star")->rect.Center().y, 940, 0.5);
    w.runner.Advance(2);
    EXPECT_EQ(w.DrawnBy("star")->rect.Center(), (engine::Vec2{560, 140}));
}

}  // namespace
