#include <gtest/gtest.h>

#include <optional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct Board {
    engine::HeadlessRunner runner;
    Board() {
        runner.platform().SetScreenSize({720, 1280});
        runner.Boot([](Engine& e) {
            e.RegisterScene("Only", [](Engine& en) {
                GameObject* cam = en.CreateObject("camera");
                cam->transform().localPosition = {0, 0, -10};
                cam->AddComponent<engine::Camera>()->orthographicSize = 5;
                GameObject* back = en.CreateObject("backdrop");
                back->transform().localPosition = {0, 0, 5};
                back->AddComponent<engine::BoxCollider>()->size = {100, 100};
                GameObject* parent = en.CreateObject("parent");
                parent->transform().localPosition = {1, 0, 0};
                parent->transform().localScale = {2, 2, 1};
                GameObject* dot = en.CreateObject("dot", parent);
                dot->SetTag("TAG");
                dot->AddComponent<engine::CircleCollider>()->radius = 0.25f;
                GameObject* behind = en.CreateObject("behind-camera");
                behind->transform().localPosition = {0, 0, -20};
                behind->AddComponent<engine::BoxCollider>()->size = {100, 100};
            });
        });
    }
};

TEST(Physics, RayHitsTheNearestColliderInFrontOfTheCamera) {
    Board b;
    auto& e = b.runner.engine();
    struct Case {
        Vec3 world;
        const char* expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, "dot"},          // on the dot, in front of the backdrop
        {{1.45f, 0, 0}, "dot"},      // inside the radius scaled by the parent
        {{1.6f, 0, 0}, "backdrop"},  // outside it
        {{-3, 2, 0}, "backdrop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto hit = engine::Physics::Raycast(e, b.runner.ScreenOf(c.world));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->transform->name(), c.expected);
        EXPECT_NEAR(hit->point.x, c.world.x, 1e-3);
        EXPECT_NEAR(hit->point.y, c.world.y, 1e-3);
    }
}

TEST(Physics, InactiveCollidersAreNotHit) {
    Board b;
    b.runner.Find("dot")->SetActive(false);
    auto hit = engine::Physics::Raycast(b.runner.engine(), b.runner.ScreenOf(Vec3{1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform->name(), "backdrop");
}

TEST(Physics, RayFromAGivenCameraIgnoresTheMainOne) {
    Board b;
    auto& e = b.runner.engine();
    GameObject* other = e.CreateObject("other camera");
    other->transform().localPosition = {1, 0, -10};
    auto* camera = other->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    const Vec2 centre{360, 640};
    struct Case {
        const char* name;
        std::optional<engine::RaycastHit> hit;
        const char* expected;
        float x;
    };
    const Case cases[] = {
        {"main camera", engine::Physics::Raycast(e, centre), "backdrop", 0},
        {"the other camera", engine::Physics::Raycast(e, *camera, centre), "dot", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.hit);
        EXPECT_EQ(c.hit->transform->name(), c.expected);
        EXPECT_NEAR(c.hit->point.x, c.x, 1e-3);
    }
}

TEST(Camera, ScreenAndWorldMapBothWaysAndNarrowScreensWiden) {
    Board b;
    auto* cam = b.runner.FindComponent<engine::Camera>();
    const Vec2 screen{720, 1280};
    const Vec3 w = cam->ScreenToWorld({360, 0}, screen);
    EXPECT_NEAR(w.y, 5, 1e-4);
    EXPECT_NEAR(w.x, 0, 1e-4);
    const Vec2 back = cam->WorldToScreen({2.5f, -1, 0}, screen);
    const Vec3 again = cam->ScreenToWorld(back, screen);
    EXPECT_NEAR(again.x, 2.5f, 1e-4);
    EXPECT_NEAR(again.y, -1, 1e-4);
    cam->minHalfWidth = 4;
    // 720x1280 shows a half width of 5 * 720 / 1280 = 2.81; the camera widens to 4.
    EXPECT_NEAR(cam->ScreenToWorld({720, 640}, screen).x, 4, 1e-4);
}

}  // namespace
