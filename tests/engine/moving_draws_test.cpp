// What a tween or a single play of an animation poses this frame, and all under it, is drawn
// passing (no layer of it kept); what stands still, and a loop whose poses come back, is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/tween.h"
#include "ui_fixture.h"

namespace {

using engine::Animation;
using engine::Animator;
using engine::GameObject;

struct Scene : test::UiWorld {
    GameObject* panel = Box("panel", root(), {0.5f, 0.5f}, {300, 200});
    GameObject* label = Box("label", panel, {0.5f, 0.5f}, {100, 40});
    GameObject* still = Box("still", root(), {0.5f, 0.2f}, {200, 60});
    GameObject* popped = Box("popped", root(), {0.5f, 0.8f}, {200, 60});
    GameObject* looped = Box("looped", root(), {0.2f, 0.8f}, {80, 80});

    Scene() {
        runner.Frames(1);
        auto* pop = popped->AddComponent<Animator>();
        pop->AddAnimation(engine::animations::PopIn(0.3));
        pop->Play("PopIn");
        Animation breathe;
        breathe.name = "Breathe";
        breathe.duration = 0.5;
        breathe.loop = true;
        breathe.apply = [](GameObject& o, float t) {
            o.transform().localScale = {1 + 0.1f * t, 1 + 0.1f * t, 1};
        };
        auto* loop = looped->AddComponent<Animator>();
        loop->AddAnimation(breathe);
        loop->Play("Breathe");
        engine::Tween::Scale(*panel, {0.5f, 0.5f, 1}, {1, 1, 1}, 0.3);
    }

    std::vector<std::string> Passing() {
        std::vector<std::string> names;
        for (const char* name : {"panel", "label", "still", "popped", "looped"}) {
            const engine::DrawCommand* c = DrawnBy(name);
            EXPECT_NE(c, nullptr) << name;
            if (c && c->passing) names.push_back(name);
        }
        return names;
    }
};

TEST(MovingDraws, WhatAnAnimationPosesThisFrameIsDrawnPassingUntilItStops) {
    Scene s;
    s.runner.Frames(2);
    EXPECT_EQ(s.Passing(), (std::vector<std::string>{"panel", "label", "popped"}));
    s.runner.Advance(0.5);  // both single plays are over; the loop goes on
    s.runner.Frames(1);
    EXPECT_EQ(s.Passing(), std::vector<std::string>{});
    ASSERT_TRUE(s.looped->GetComponent<Animator>()->playing());
}

}  // namespace
