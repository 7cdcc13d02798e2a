// World placement follows every change up the chain at once, however often it was read before:
// the matrices are kept between reads, so a kept one must never outlive what it was made from.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

// Walks one three-level chain through a list of changes. The steps are cumulative, so their order
// matters: each expected value assumes that all the earlier changes are still in force.
TEST(Transform, WorldPlacementFollowsEveryChangeUpTheChain) {
    engine::HeadlessRunner runner;
    GameObject *grand = nullptr, *parent = nullptr, *child = nullptr;
    runner.Boot([&](Engine& e) {
        e.RegisterScene("Only", [&](Engine& en) {
            grand = en.CreateObject("grand");
            parent = en.CreateObject("parent", grand);
            parent->transform().localPosition = {1, 0, 0};
            child = en.CreateObject("child", parent);
            child->transform().localPosition = {1, 0, 0};
        });
    });
    // No frame has run yet, so this relies on Boot having built the scene before it returns.
    ASSERT_TRUE(grand && parent && child);
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 child_world;
        float child_scale_x;
    };
    const Step steps[] = {
        {"as built", [] {}, {2, 0, 0}, 1},
        {"the child moves",
         [&] {
             child->transform().localPosition = {2, 0, 0};
         },
         {3, 0, 0},
         1},
        {"the parent grows",
         [&] {
             // The parent's scale stretches the child's offset: 1 + 2 * 2 = 5.
             parent->transform().localScale = {2, 2, 1};
         },
         {5, 0, 0},
         2},
        {"the grandparent moves",
         [&] {
             grand->transform().localPosition = {10, 0, 0};
         },
         {15, 0, 0},
         2},
        {"the grandparent turns a quarter",
         [&] {
             // The child is 5 along x from the grandparent; a quarter turn puts it 5 along y, so
             // it lands at (10, 5).
             grand->transform().localEulerAngles = {0, 0, 90};
         },
         {10, 5, 0},
         2},
        {"and back",
         [&] {
             grand->transform().localEulerAngles = {0, 0, 0};
         },
         {15, 0, 0},
         2},
        {"the same value written again",
         [&] {
             // An unchanged value must leave the placement as it was, whether or not the matrices
             // are rebuilt.
             parent->transform().localScale = {2, 2, 1};
         },
         {15, 0, 0},
         2},
        {"the child moves under the grandparent", [&] { child->SetParent(grand); }, {12, 0, 0}, 1},
        {"its old parent moves",
         [&] {
             // The child has kept its local offset of 2 and now hangs under the grandparent at 10,
             // so it stays at 12 whatever its old parent does.
             parent->transform().localPosition = {-7, 3, 0};
         },
         {12, 0, 0},
         1},
        {"the child becomes a root", [&] { child->SetParent(nullptr); }, {2, 0, 0}, 1},
        {"a world position is set under a parent",
         [&] {
             child->SetParent(parent);
             // The parent is at (3, 3) in the world with scale 2, so the local position has to
             // become (-3, 0): 3 + 2 * -3 = -3.
             child->transform().SetPosition({-3, 3, 0});
         },
         {-3, 3, 0},
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Read everything first, so each kept matrix is up to date before the change.
        for (GameObject* o : {grand, parent, child}) (void)o->transform().position();
        step.change();
        const Vec3 at = child->transform().position();
        EXPECT_NEAR(at.x, step.child_world.x, 1e-4f);
        EXPECT_NEAR(at.y, step.child_world.y, 1e-4f);
        EXPECT_NEAR(at.z, step.child_world.z, 1e-4f);
        // A direction vector ignores translation, and rotation keeps its length, so the length
        // that comes out is the world scale along the child's x axis.
        EXPECT_NEAR(child->transform().LocalToWorld().TransformVector({1, 0, 0}).Length(),
                    step.child_scale_x, 1e-4f);
    }
}

}  // namespace
