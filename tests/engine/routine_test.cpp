/*
 * Checks how routines wait, stop and die, and how delayed calls, references and scene loads behave
 * around them. Rig boots a headless engine whose first scene holds one Waiter; a test starts work
 * on it, moves the clock with Frames, Advance or Stall, and reads what was recorded. The object
 * pointers in Rig are plain ones and go stale once the engine destroys their targets, so tests
 * that outlast a target look through Ref, Find or a counter of their own.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::HeadlessRunner;
using engine::Routine;

// Counts how often its routines got past each wait, and when.
class Waiter : public engine::Component {
  public:
    std::vector<std::string> events;

    // Leaves one event while waiting and two once the wait is over, so tests can tell the state
    // from the count alone.
    Routine GameWait(double seconds) {
        events.push_back("begin");
        co_await engine::WaitSeconds(seconds);
        events.push_back("game");
    }
    Routine RealWait(double seconds) {
        events.push_back("begin");
        co_await engine::WaitRealtime(seconds);
        events.push_back("real");
    }
    // The tag is taken by value because a coroutine copies such a parameter into its frame; a
    // reference to a temporary would dangle after the first wait.
    Routine Forever(std::string tag) {
        for (;;) {
            events.push_back(tag);
            co_await engine::NextFrame{};
        }
    }
};

struct Rig {
    HeadlessRunner runner;
    Waiter* waiter = nullptr;
    GameObject* object = nullptr;
    Rig() {
        runner.Boot([this](Engine& e) {
            // Runs when the scene is built and writes through this, so a Rig must stay where it
            // was constructed.
            e.RegisterScene("Only", [this](Engine& en) {
                object = en.CreateObject("waiter");
                waiter = object->AddComponent<Waiter>();
            });
            e.RegisterScene("Other", [](Engine& en) { en.CreateObject("other"); });
        });
        runner.Frames(1);
    }
};

TEST(Routines, RunAtOnceUpToTheirFirstWait) {
    Rig rig;
    // No frame runs between this call and the check, so the first event can come only from
    // StartRoutine itself.
    rig.waiter->StartRoutine(rig.waiter->GameWait(1));
    EXPECT_EQ(rig.waiter->events, std::vector<std::string>{"begin"});
}

TEST(Routines, GameTimeAndRealTimeWaitsReadTheirOwnClock) {
    // A stalled frame moves real time by its full length but game time by a third of a second.
    struct Case {
        const char* name;
        bool real;
        double wait;
        double stall;
        bool done_after_stall;
    };
    // With a stall of 1.5, real time passes the 1.0 wait. Game time moves about 0.33, which is
    // short of 1.0 but beyond 0.2.
    const Case cases[] = {
        {"real wait passes in one long frame", true, 1.0, 1.5, true},
        {"game wait does not jump with a stall", false, 1.0, 1.5, false},
        {"short game wait passes in one long frame", false, 0.2, 1.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.waiter->StartRoutine(c.real ? rig.waiter->RealWait(c.wait)
                                        : rig.waiter->GameWait(c.wait));
        rig.runner.Stall(c.stall);
        EXPECT_EQ(rig.waiter->events.size() == 2, c.done_after_stall);
    }
}

TEST(Routines, WaitEndsOnTheFirstFrameAtOrAfterItsTime) {
    Rig rig;
    rig.waiter->StartRoutine(rig.waiter->GameWait(0.5));
    // 0.45 is short of the 0.5 wait; the further 0.06 brings the total to 0.51, just past it.
    rig.runner.Advance(0.45);
    EXPECT_EQ(rig.waiter->events.size(), 1u);
    rig.runner.Advance(0.06);
    EXPECT_EQ(rig.waiter->events.size(), 2u);
}

TEST(Routines, StopByNameEndsOnlyThatRoutine) {
    Rig rig;
    rig.waiter->StartRoutine(rig.waiter->Forever("a"), "A");
    rig.waiter->StartRoutine(rig.waiter->Forever("b"), "B");
    rig.runner.Frames(1);
    rig.waiter->StopRoutine("A");
    // Drops what both routines logged before the stop, so the two entries expected below are one
    // per frame from B, and a single a would show that A still ran.
    rig.waiter->events.clear();
    rig.runner.Frames(2);
    EXPECT_EQ(rig.waiter->events, (std::vector<std::string>{"b", "b"}));
}

TEST(Routines, DieWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> kill;
    };
    const Case cases[] = {
        {"owner destroyed", [](Rig& r) { r.runner.engine().Destroy(r.object); }},
        {"scene replaced", [](Rig& r) { r.runner.engine().LoadScene("Other"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        int resumed = 0;
        struct Counter : engine::Component {
            int* count = nullptr;
            // Counts into a variable of the test, not a member, so the total can still be read
            // after the component is gone.
            Routine Count(int* n) {
                for (;;) {
                    ++*n;
                    co_await engine::NextFrame{};
                }
            }
        };
        auto* counter = rig.object->AddComponent<Counter>();
        counter->StartRoutine(counter->Count(&resumed));
        c.kill(rig);
        rig.runner.Frames(1);  // the frame in which the kill takes effect
        // The routine may still move on during the frame that destroys its owner, so the baseline
        // is taken after that frame.
        const int before = resumed;
        rig.runner.Frames(3);
        EXPECT_EQ(resumed, before);
    }
}

TEST(Routines, NamedDelayedCallsRunOnceAndCanBeCancelled) {
    Rig rig;
    int calls = 0;
    rig.waiter->Invoke("Ping", 0.5, [&calls] { ++calls; });
    // The weight of 100 shows which call ran: 1 is Ping once, 2 is Ping twice, and 101 means the
    // cancelled call ran too.
    rig.waiter->Invoke("Cancelled", 0.5, [&calls] { calls += 100; });
    EXPECT_TRUE(rig.waiter->IsInvoking("Ping"));
    rig.waiter->CancelInvoke("Cancelled");
    // Twice the delay, which leaves time for a call that wrongly repeats to show up.
    rig.runner.Advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(rig.waiter->IsInvoking("Ping"));
}

TEST(Routines, DelayedDestroyWaitsGameTime) {
    Rig rig;
    engine::Ref<GameObject> ref(rig.object);
    rig.runner.engine().Destroy(rig.object, 0.5);
    // Still short of the 0.5 delay; the next step brings game time to 0.6 and the object goes.
    rig.runner.Advance(0.4);
    EXPECT_TRUE(ref);
    rig.runner.Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST(Refs, ReadEmptyOnceTheTargetIsGone) {
    Rig rig;
    engine::Ref<GameObject> object(rig.object);
    // Refers to the component, yet it must empty when the object that carries it is destroyed.
    engine::Ref<Waiter> component(rig.waiter);
    rig.runner.engine().Destroy(rig.object);
    EXPECT_TRUE(object) << "destruction takes effect at the end of the frame";
    rig.runner.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
}

TEST(Refs, SurviveOnlyWithSurvivingObjects) {
    Rig rig;
    GameObject* keep = rig.runner.engine().CreateObject("keep");
    rig.runner.engine().DontDestroyOnLoad(keep);
    // Both refer to live objects here; the scene change below empties just the one that was not
    // marked to survive.
    engine::Ref<GameObject> kept(keep), lost(rig.object);
    rig.runner.engine().LoadScene("Other");
    rig.runner.Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_NE(rig.runner.Find("other"), nullptr);
    EXPECT_EQ(rig.runner.Find("waiter"), nullptr);
}

TEST(Scenes, AsyncLoadCompletesForAWaitingRoutine) {
    Rig rig;
    GameObject* keep = rig.runner.engine().CreateObject("loader");
    // The routine dies with its owner, so a loader left in the old scene would be gone before it
    // could see the load finish.
    rig.runner.engine().DontDestroyOnLoad(keep);
    struct Loader : engine::Component {
        bool finished = false;
        Routine Load() {
            auto op = engine().LoadSceneAsync("Other");
            // The condition holds its own copy of op, and the wait object is a local of the
            // coroutine, so both last across the suspension.
            engine::WaitUntil loaded([op] { return op->done; });
            co_await loaded;
            finished = true;
        }
    };
    auto* loader = keep->AddComponent<Loader>();
    loader->StartRoutine(loader->Load());
    // StartRoutine has already run Load as far as its wait, so this shows that the load does not
    // complete within the request.
    EXPECT_FALSE(loader->finished);
    rig.runner.Frames(2);
    EXPECT_TRUE(loader->finished);
    EXPECT_EQ(rig.runner.engine().sceneName(), "Other");
}

}  // namespace
