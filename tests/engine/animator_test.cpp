/*
 * Checks how an Animator picks, times and ends its animations, by running a headless world in
 * simulated time and reading back the object's transform, its CanvasGroup alpha and its draw
 * command. Screen prepares an object with a 0.3 second FadeOut bound to a trigger. A test then
 * adds animations or events, starts one by trigger, by Play or by enabling the component, and
 * advances the clock before it checks the outcome.
 */
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/ui/canvas.h"
#include "ui_fixture.h"

namespace {

using engine::Animation;
using engine::Animator;
using engine::GameObject;
namespace animations = engine::animations;

struct Screen : test::UiWorld {
    GameObject* screen = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> journal;

    Screen() {
        screen = Box("screen", root(), {0.5f, 0.5f}, {400, 400});
        animator = screen->AddComponent<Animator>();
        animator->AddAnimation(animations::FadeOut(0.3));
        animator->BindTrigger("FadeOut", "FadeOut");
        runner.Frames(1);
    }
    float alpha() {
        // A missing CanvasGroup counts as fully opaque, so a test can read the alpha whether or
        // not the object has a group yet.
        auto* g = screen->GetComponent<engine::CanvasGroup>();
        return g ? g->alpha : 1;
    }
    void Note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(engine().time().frameCount));
    }
};

TEST(Animator, TriggerPlaysTheBoundAnimation) {
    Screen s;
    s.animator->SetTrigger("NoSuchTrigger");
    EXPECT_FALSE(s.animator->playing());
    s.animator->SetTrigger("FadeOut");
    // No frame has run since the trigger was set, so the switch must happen within SetTrigger
    // itself.
    EXPECT_EQ(s.animator->current(), "FadeOut");
    s.runner.Advance(0.15);
    // 0.15 of 0.3 seconds is half the fade. One frame of 1/60 second moves the alpha by about
    // 0.056, so the tolerance allows for one frame either way.
    EXPECT_NEAR(s.alpha(), 0.5, 0.06);
    EXPECT_NEAR(s.DrawnBy("screen")->color.a, s.alpha(), 1e-5) << "drawn faded";
    s.runner.Advance(0.2);
    EXPECT_FLOAT_EQ(s.alpha(), 0);
    EXPECT_FALSE(s.animator->playing());
    EXPECT_EQ(s.DrawnBy("screen"), nullptr);
}

TEST(Animator, EntryAnimationPlaysWhenEnabled) {
    test::UiWorld w;
    GameObject* menu = w.Box("menu", w.root(), {0.5f, 0.5f}, {400, 400});
    auto* a = menu->AddComponent<Animator>();
    // Disabled before the entry animation is named, so that the second that follows can show
    // nothing plays until the component is enabled.
    a->SetEnabled(false);
    a->AddAnimation(animations::PopIn(0.4));
    a->entryAnimation = "PopIn";
    w.runner.Advance(1);
    EXPECT_FALSE(a->playing());
    a->SetEnabled(true);
    // No frame runs after SetEnabled, so the small, nearly transparent first pose must already be
    // applied when that call returns.
    EXPECT_LT(menu->transform().localScale.x, 0.85f);
    EXPECT_LT(menu->GetComponent<engine::CanvasGroup>()->alpha, 0.1f);
    w.runner.Advance(0.5);
    EXPECT_FLOAT_EQ(menu->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(menu->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST(Animator, EventsFireOnceAtTheirTimes) {
    Screen s;
    Animation splash;
    splash.name = "Splash";
    splash.duration = 1;
    splash.realtime = true;
    splash.apply = [](GameObject& o, float t) { o.transform().localEulerAngles.z = 360 * t; };
    s.animator->AddAnimation(splash);
    // The end event is added before the halfway one, so the journal order below proves that events
    // fire by time and not by order of adding.
    s.animator->AddEvent("Splash", Animation::kAtEnd, [&] { s.Note("gameLoadded"); });
    s.animator->AddEvent("Splash", 0.5, [&] { s.Note("half"); });
    s.animator->AddEvent("Nope", 0.5, [&] { s.Note("never"); });
    const long long start = s.engine().time().frameCount;
    s.animator->Play("Splash");
    s.runner.Advance(2);
    ASSERT_EQ(s.journal.size(), 2u);
    // At 60 frames a second, 0.5 seconds is 30 frames and 1 second is 60. The clock ran for 2
    // seconds, so an event that fired twice would have made a third entry.
    EXPECT_EQ(s.journal[0], "half@" + std::to_string(start + 30));
    EXPECT_EQ(s.journal[1], "gameLoadded@" + std::to_string(start + 60));
    EXPECT_FLOAT_EQ(s.screen->transform().localEulerAngles.z, 360);
}

TEST(Animator, RealtimeAnimationsRunThroughStalls) {
    Screen s;
    Animation a = animations::FadeIn(0.8);
    a.realtime = true;
    s.animator->AddAnimation(a);
    bool done = false;
    s.animator->AddEvent("FadeIn", Animation::kAtEnd, [&] { done = true; });
    s.animator->Play("FadeIn");
    s.runner.Stall(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(s.alpha(), 1);
}

TEST(Animator, LoopingAnimationFiresEveryPass) {
    Screen s;
    Animation spin;
    spin.name = "Spin";
    spin.duration = 0.5;
    spin.loop = true;
    spin.apply = [](GameObject&, float) {};
    s.animator->AddAnimation(spin);
    int passes = 0;
    s.animator->AddEvent("Spin", Animation::kAtEnd, [&] { ++passes; });
    s.animator->Play("Spin");
    // 2.1 / 0.5 is 4.2, so four passes end. The extra 0.1 seconds keeps rounding from deciding
    // whether the fourth one counts.
    s.runner.Advance(2.1);
    EXPECT_EQ(passes, 4);
    EXPECT_TRUE(s.animator->playing());
}

TEST(Animator, EventMayDestroyTheObject) {
    Screen s;
    s.animator->AddEvent("FadeOut", 0.1, [&] {
        s.Note("gone");
        // Destroys the object, and the animator with it, while that animator is still calling its
        // event. The later event at the end of the same animation must then stay silent.
        s.engine().DestroyNow(s.screen);
    });
    s.animator->AddEvent("FadeOut", Animation::kAtEnd, [&] { s.Note("never"); });
    s.animator->SetTrigger("FadeOut");
    s.runner.Advance(1);
    ASSERT_EQ(s.journal.size(), 1u);
    EXPECT_EQ(s.journal[0].substr(0, 4), "gone");
    EXPECT_EQ(s.engine().Find("screen"), nullptr);
}

TEST(Animator, TriggerDuringAnAnimationRestartsWithTheNewOne) {
    Screen s;
    s.animator->AddAnimation(animations::FadeIn(0.2));
    s.animator->BindTrigger("Show", "FadeIn");
    int fade_out_ends = 0;
    s.animator->AddEvent("FadeOut", Animation::kAtEnd, [&] { ++fade_out_ends; });
    s.animator->SetTrigger("FadeOut");
    s.runner.Advance(0.1);
    s.animator->SetTrigger("Show");
    s.runner.Advance(0.5);
    // FadeOut was cut off at 0.1 of its 0.3 seconds. An interrupted animation does not reach its
    // end, so its end event must not fire even though 0.5 more seconds pass.
    EXPECT_EQ(fade_out_ends, 0);
    EXPECT_FLOAT_EQ(s.alpha(), 1);
}

}  // namespace
