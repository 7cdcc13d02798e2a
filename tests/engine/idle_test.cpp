#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "engine/tween.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::HeadlessRunner;
using engine::Routine;

// A component whose routines wait in the ways the game's do, and one whose Update may animate.
class Busy : public engine::Component {
  public:
    bool animate = false;
    double wake_at = -1;  // asks the loop for a frame by then, every frame
    Routine GameWait(double seconds) { co_await engine::WaitSeconds(seconds); }
    Routine RealWait(double seconds) { co_await engine::WaitRealtime(seconds); }
    Routine EveryFrame() {
        for (;;) co_await engine::NextFrame{};
    }
    void Update() override {
        if (animate) transform().localPosition.x += 0.01f;
        if (wake_at >= 0) engine().WakeBy(wake_at);
    }
};

// Changes what it draws only when its own wake falls due, as a breathing marker does.
class Pulse : public engine::Component {
  public:
    static constexpr double kStep = 0.04;
    void Update() override {
        const double phase = std::floor(engine().time().time / kStep);
        transform().localPosition.y = static_cast<float>(std::fmod(phase, 8.0));
        engine().WakeBy((phase + 1) * kStep);
    }
};

// One camera and one sprite that stays put: a screen where nothing moves.
struct Stage {
    HeadlessRunner runner;
    GameObject* sprite = nullptr;
    Busy* busy = nullptr;
    Stage() {
        runner.Boot([this](Engine& e) {
            e.RegisterScene("Still", [this](Engine& en) {
                GameObject* camera = en.CreateObject("camera");
                camera->transform().localPosition = {0, 0, -10};
                camera->AddComponent<engine::Camera>();
                sprite = en.CreateObject("sprite");
                auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
                renderer->sprite = std::make_shared<engine::Image>(4, 4, "dot");
                busy = sprite->AddComponent<Busy>();
            });
        });
        runner.Frames(3);
    }
    double idle() { return runner.engine().IdleSeconds(); }
    // Runs frames as the game's loop does for `seconds`: at once while the engine asks for
    // them, otherwise after the wait it names (the real wait ends just past it). The frames run.
    int Loop(double seconds) {
        int frames = 0;
        for (double t = 0; t < seconds; ++frames) {
            const double wait = idle();
            const double step = wait > 0 ? wait + 1e-6 : HeadlessRunner::kFrame;
            runner.Stall(step);
            t += step;
        }
        return frames;
    }
};

TEST(Idle, AStillScreenMayWaitForInputButWakesAFewTimesASecond) {
    Stage stage;
    EXPECT_DOUBLE_EQ(stage.idle(), Engine::kLongestIdle);
    // Nothing piles up while it waits: the next frame is as still as the last.
    stage.runner.Stall(Engine::kLongestIdle);
    EXPECT_DOUBLE_EQ(stage.idle(), Engine::kLongestIdle);
}

TEST(Idle, AnythingThatMovesKeepsTheFramesComing) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> start;
        int frames = 1;  // run after the start, before asking
    };
    const Case cases[] = {
        {"a tween",
         [](Stage& s) {
             engine::Tween::Scale(*s.sprite, {1, 1, 1}, {2, 2, 2}, 1);
         }},
        {"a routine waiting for the next frame",
         [](Stage& s) { s.busy->StartRoutine(s.busy->EveryFrame()); }},
        {"an Update that animates", [](Stage& s) { s.busy->animate = true; }},
        {"a held pointer",
         [](Stage& s) {
             s.runner.Press({10, 10});
         }},
        {"a component not yet started",
         [](Stage& s) { s.runner.engine().CreateObject("late")->AddComponent<Busy>(); }, 0},
    };
    for (const Case& c : cases) {
        Stage stage;
        c.start(stage);
        stage.runner.Frames(c.frames);
        EXPECT_EQ(stage.idle(), 0) << c.what;
    }
}

TEST(Idle, TheWaitEndsWhenTheNextRoutineOrDestructionFallsDue) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> start;
    };
    const Case cases[] = {
        {"a game-time wait", [](Stage& s) { s.busy->StartRoutine(s.busy->GameWait(0.1)); }},
        {"a real-time wait", [](Stage& s) { s.busy->StartRoutine(s.busy->RealWait(0.1)); }},
        {"a delayed call", [](Stage& s) { s.busy->Invoke("later", 0.1, [] {}); }},
        {"a component's own next change",
         [](Stage& s) {
             s.busy->wake_at = s.runner.engine().time().time + 0.1;
             s.runner.engine().WakeBy(s.busy->wake_at);
         }},
        {"a delayed destruction",
         [](Stage& s) { s.runner.engine().Destroy(s.runner.engine().CreateObject("x"), 0.1); }},
    };
    for (const Case& c : cases) {
        Stage stage;
        c.start(stage);
        EXPECT_NEAR(stage.idle(), 0.1, 1e-9) << c.what;
        stage.runner.Stall(0.06);
        EXPECT_NEAR(stage.idle(), 0.04, 1e-6) << c.what << ", later";
    }
}

TEST(Idle, RoutinesOfInactiveObjectsDoNotWakeTheLoop) {
    Stage stage;
    stage.busy->StartRoutine(stage.busy->EveryFrame());
    stage.sprite->SetActive(false);
    stage.runner.Frames(1);  // the sprite leaving the frame is a change
    stage.runner.Frames(1);
    EXPECT_DOUBLE_EQ(stage.idle(), Engine::kLongestIdle);
}

TEST(Idle, AComponentsOwnWakeIsNotFollowedAtOnceButChecksComeAFewTimesASecond) {
    Stage stage;
    stage.sprite->AddComponent<Pulse>();
    stage.Loop(0.5);
    const double seconds = 2;
    const int frames = stage.Loop(seconds);
    const int wakes = static_cast<int>(seconds / Pulse::kStep);
    const int checks = static_cast<int>(seconds / Engine::kLongestIdle);
    // A frame for each of its changes and one check a quarter second, not two frames a change.
    EXPECT_GE(frames, wakes - 1);
    EXPECT_LE(frames, wakes + checks + 2);
}

TEST(Idle, AnUpdateThatStartsToAnimateBesideAWakeKeepsTheFramesComing) {
    Stage stage;
    stage.sprite->AddComponent<Pulse>();
    stage.Loop(0.5);
    stage.busy->animate = true;
    // Found by the next check at the latest, then followed frame after frame.
    stage.Loop(Engine::kLongestIdle + Pulse::kStep);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(stage.idle(), 0) << "frame " << i;
        stage.runner.Frames(1);
    }
    // Once it stops, the frames come by the wakes again.
    stage.busy->animate = false;
    stage.Loop(0.1);
    EXPECT_LE(stage.Loop(1), static_cast<int>(1 / Pulse::kStep + 1 / Engine::kLongestIdle) + 2);
}

}  // namespace
