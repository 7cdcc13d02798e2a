/*
 * Checks three components that turn objects: one by a fixed angle per frame, one by an angle per
 * second, and one by copying the camera's rotation. Each test builds its own world, adds the
 * component, runs frames through the world's runner and reads the angles back.
 */
#include <gtest/gtest.h>

#include "engine/ui_fixture.h"
#include "screens/kit/bill_board.h"
#include "screens/splash/preloader.h"
#include "screens/kit/rotate.h"

namespace {

using test::UiWorld;

// The spinner's speed is per frame: a long frame turns it no further than a short one.
TEST(Decorations, ThePreloaderTurnsItsImageByValEveryFrameWhileShown) {
    UiWorld world;
    engine::GameObject* spinner = world.Box("Spinner", world.root(), {0.5f, 0.5f}, {60, 60});
    auto* loader = world.root()->AddComponent<Preloader>();
    // The loader sits on the root but turns another object, so this pointer has to be set before
    // the first frame runs.
    loader->_rectLoader = &engine::RectOf(*spinner);
    loader->Val = -6;
    // A reference, so the later checks read the current angle without fetching it again.
    float& z = spinner->transform().localEulerAngles.z;

    world.runner.Frames(10);
    EXPECT_NEAR(z, -60, 1e-3);
    world.runner.Stall(0.5);
    EXPECT_NEAR(z, -66, 1e-3) << "one frame, however long, is one step";
    world.root()->SetActive(false);
    world.runner.Frames(5);
    EXPECT_NEAR(z, -66, 1e-3) << "hidden, it stands still";
    EXPECT_EQ(spinner->transform().localEulerAngles.x, 0);
    EXPECT_EQ(spinner->transform().localEulerAngles.y, 0);
}

// The turntable's speed is per second, about the vertical axis, from the pose it started in.
TEST(Decorations, RotateTurnsAHundredDegreesASecondAboutTheVerticalAxis) {
    UiWorld world;
    engine::GameObject* object = world.engine().CreateObject("Turntable");
    object->transform().SetEulerAngles({10, 20, 30});
    object->AddComponent<Rotate>();
    world.runner.Frames(1);  // started
    // The starting frame may already have turned it by one frame's share, so the second is
    // measured from the angle read here, not from 20.
    const float startY = object->transform().eulerAngles().y;
    EXPECT_NEAR(startY, 20, 100 * engine::HeadlessRunner::kFrame + 1e-3);

    world.runner.Advance(1);
    const engine::Vec3 after = object->transform().eulerAngles();
    // Allows one frame's turn either way, as the advance may not cover exactly one second of
    // frames.
    EXPECT_NEAR(after.y - startY, 100, 100 * engine::HeadlessRunner::kFrame + 1e-3);
    EXPECT_NEAR(after.x, 10, 1e-3);
    EXPECT_NEAR(after.z, 30, 1e-3);
}

TEST(Decorations, TheBillBoardTakesTheCamerasRotation) {
    UiWorld world;
    engine::GameObject* object = world.engine().CreateObject("Sign");
    object->AddComponent<BillBoard>();
    // One sign goes through both poses, so copying the camera just once at the start would fail
    // the second. The angles must read back signed: -40, not 320.
    for (const engine::Vec3 angles : {engine::Vec3{0, 0, 25}, engine::Vec3{10, -40, 5}}) {
        world.camera->transform().SetEulerAngles(angles);
        world.runner.Frames(1);
        const engine::Vec3 got = object->transform().eulerAngles();
        EXPECT_NEAR(got.x, angles.x, 1e-3);
        EXPECT_NEAR(got.y, angles.y, 1e-3);
        EXPECT_NEAR(got.z, angles.z, 1e-3);
    }
}

}  // namespace
