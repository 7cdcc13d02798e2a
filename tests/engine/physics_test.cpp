/*
 * Casts rays from screen points into small scenes run by the headless runner, and checks which
 * collider is reported and where. Scenes are built in a callback registered during Boot, after the
 * screen size is set, and tests then change objects and cast again. The rules checked are that the
 * nearest active collider in front of the camera wins, that ties go by scene order, and that
 * changes between casts count. The last test covers the camera's mapping between screen and world,
 * on which the casts' positions rest.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Shared scene seen along +z from z = -10: the dot at z = 0, the backdrop at z = 5 filling the
// view behind it, and a box at z = -20 behind the camera. With a half height of 5 on 1280 pixels,
// one world unit is 128 pixels.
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
                // The scale reaches the child's collider: the dot's radius of 0.25 becomes 0.5 in
                // the world, so around x = 1 it covers 0.5 to 1.5.
                parent->transform().localScale = {2, 2, 1};
                GameObject* dot = en.CreateObject("dot", parent);
                dot->SetTag("TAG");
                dot->AddComponent<engine::CircleCollider>()->radius = 0.25f;
                GameObject* behind = en.CreateObject("behind-camera");
                behind->transform().localPosition = {0, 0, -20};
                // As wide as the backdrop, so a cast that also accepted colliders behind the
                // camera would have this one under the same points.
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
    // The dot's edge is at x = 1.5, between the second and third cases. The last point is off the
    // screen: 3 units are 384 pixels, while the left edge is 360 from the centre, and the cast
    // must still work there.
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
    // Same point as the dot's own case above, so the backdrop can be the answer only if the
    // inactive dot is passed over.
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
    // The middle of the 720x1280 screen. The main camera looks through it at x = 0, half a unit
    // left of the dot's edge, while the other camera stands at x = 1 and looks at the dot's
    // centre.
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

// Colliders at one depth all over the centre of the screen, the scene reshaped after they were
// made: the hit is the first of them in the scene's order, not the first made.
TEST(Physics, AtEqualDepthTheFirstColliderInTheSceneWinsWhateverTheOrderTheyWereMade) {
    using engine::BoxCollider;
    struct Case {
        const char* name;
        const char* expected;
        // A plain function pointer, which the builders below convert to because they capture
        // nothing.
        void (*build)(Engine&);
    };
    // Static, so the builders can call it without capturing it. The boxes all stay centred on the
    // origin at z = 0, which leaves scene order as the one thing that can decide between them.
    static const auto box = [](Engine& e, const char* name, GameObject* parent) {
        GameObject* o = e.CreateObject(name, parent);
        o->AddComponent<BoxCollider>()->size = {4, 4};
        return o;
    };
    const Case cases[] = {
        {"a later root moved to the front", "late",
         [](Engine& e) {
             box(e, "early", nullptr);
             box(e, "late", nullptr)->SetSiblingIndex(0);
         }},
        {"an earlier one moved under a later one", "late",
         [](Engine& e) {
             // Scene order puts a parent before its children, so the box made second now comes
             // first.
             GameObject* early = box(e, "early", nullptr);
             early->SetParent(box(e, "late", nullptr));
         }},
        {"a child made last under the first root", "child",
         [](Engine& e) {
             // The first root has no collider itself, but its child still comes before the second
             // root, as order goes down a branch before moving to the next root.
             GameObject* first = e.CreateObject("first root");
             box(e, "second root", nullptr);
             box(e, "child", first);
         }},
        {"a later sibling moved before its elder", "younger",
         [](Engine& e) {
             GameObject* parent = e.CreateObject("parent");
             box(e, "elder", parent);
             box(e, "younger", parent)->SetSiblingIndex(0);
         }},
        {"the first made, nothing moved", "early",
         [](Engine& e) {
             box(e, "early", nullptr);
             box(e, "late", nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner for each case, so that no collider or cast from an earlier case can affect
        // the order.
        engine::HeadlessRunner runner;
        runner.platform().SetScreenSize({720, 1280});
        runner.Boot([&](Engine& e) {
            e.RegisterScene("Only", [&](Engine& en) {
                GameObject* cam = en.CreateObject("camera");
                cam->transform().localPosition = {0, 0, -10};
                cam->AddComponent<engine::Camera>()->orthographicSize = 5;
                c.build(en);
            });
        });
        // Twice: the first cast must not leave anything behind that changes the second.
        for (int i = 0; i < 2; ++i) {
            auto hit = engine::Physics::Raycast(runner.engine(), Vec2{360, 640});
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->transform->name(), c.expected);
        }
    }
}

TEST(Physics, CollidersMadeOrDestroyedAfterACastAreSeenAtTheNext) {
    Board b;
    auto& e = b.runner.engine();
    // Turns a miss into the word "nothing", so that hits and misses can be compared in the same
    // way.
    const auto hitName = [&](Vec3 world) {
        auto hit = engine::Physics::Raycast(e, b.runner.ScreenOf(world));
        return hit ? hit->transform->name() : std::string("nothing");
    };
    EXPECT_EQ(hitName({-3, 2, 0}), "backdrop");
    GameObject* added = e.CreateObject("added");
    // At z = 1 this lies nearer the camera than the backdrop at z = 5, so it must win as soon as
    // it has a collider.
    added->transform().localPosition = {-3, 2, 1};
    auto* collider = added->AddComponent<engine::CircleCollider>();
    EXPECT_EQ(hitName({-3, 2, 0}), "added");
    // Switches off the component alone; its object stays active, unlike in the inactive test
    // above.
    collider->SetEnabled(false);
    EXPECT_EQ(hitName({-3, 2, 0}), "backdrop");
    collider->SetEnabled(true);
    EXPECT_EQ(hitName({-3, 2, 0}), "added");
    e.DestroyNow(added);
    EXPECT_EQ(hitName({-3, 2, 0}), "backdrop");
    e.DestroyNow(b.runner.Find("backdrop"));
    // The box behind the camera still spans this point, so a miss here also shows that it is not
    // used as a fallback.
    EXPECT_EQ(hitName({-3, 2, 0}), "nothing");
    EXPECT_EQ(hitName({1, 0, 0}), "dot");
}

TEST(Camera, ScreenAndWorldMapBothWaysAndNarrowScreensWiden) {
    Board b;
    auto* cam = b.runner.FindComponent<engine::Camera>();
    const Vec2 screen{720, 1280};
    // Pixel rows count downwards: row 0 is the top edge and maps to y = 5, the camera's half
    // height.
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
