#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/camera.h"
#include "engine/physics.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Every dot of every level, as the board places it, must fit the play scene's view on every
// portrait phone, clear of the top bar and the bottom buttons, with hit areas that never overlap.
TEST(BoardLayout, EveryLevelFitsEveryPortraitScreen) {
    test::BoardFixture f;
    f.Open(0);
    MainScript& b = f.board();
    const Vec3 origin = b.MapParent->transform().position();
    const auto* hit = b.mapObject.front()->GetComponent<engine::CircleCollider>();
    ASSERT_NE(hit, nullptr);
    const float radius = hit->radius;
    ASSERT_TRUE(b._mainCamera);

    struct Screen {
        const char* name;
        Vec2 size;
    };
    const std::vector<Screen> screens = {{"9:16", {720, 1280}},
                                         {"9:16 large", {1080, 1920}},
                                         {"10:16", {800, 1280}},
                                         {"2:3", {854, 1280}},
                                         {"3:4", {960, 1280}}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const float ppu = b._mainCamera->PixelsPerUnit(s.size);
        const float r = radius * ppu;
        float left = s.size.x, right = 0, top = s.size.y, bottom = 0;
        for (const auto& level : BasicStuff::_level()) {
            for (const Vec2 p : level) {
                const Vec2 at =
                    b._mainCamera->WorldToScreen({origin.x + p.x, origin.y + p.y, 0}, s.size);
                left = std::min(left, at.x - r);
                right = std::max(right, at.x + r);
                top = std::min(top, at.y - r);
                bottom = std::max(bottom, at.y + r);
            }
        }
        EXPECT_GE(left, 0.03f * s.size.x);
        EXPECT_LE(right, 0.97f * s.size.x);
        EXPECT_GE(top, 0.15f * s.size.y) << "no room for the top bar";
        EXPECT_LE(bottom, 0.85f * s.size.y) << "no room for the bottom buttons";
    }

    // A finger is at least 48 reference pixels wide.
    EXPECT_GE(2 * radius * b._mainCamera->PixelsPerUnit({720, 1280}), 48.0f);
    for (size_t l = 0; l < BasicStuff::_level().size(); ++l) {
        const auto& dots = BasicStuff::_level()[l];
        for (size_t i = 0; i < dots.size(); ++i)
            for (size_t j = i + 1; j < dots.size(); ++j)
                EXPECT_GT((dots[i] - dots[j]).Length(), 2 * radius)
                    << "level " << l + 1 << ": dots " << i << " and " << j << " overlap";
    }
}

TEST(BoardLayout, BackdropBehindTheDotsCatchesTheFingerBetweenThem) {
    test::BoardFixture f;
    f.Open(0);
    // Midway between dots 01 and 02 there is no dot: the ray must still hit something, and not
    // something tagged as a dot.
    const Vec3 between = (f.WorldOf("01") + f.WorldOf("02")) * 0.5f;
    auto hit = engine::Physics::Raycast(f.runner.engine(), f.ScreenOfWorld(between));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NE(hit->collider->gameObject().tag(), "TAG");
    EXPECT_GT(hit->point.z, 0.0f);
    // On a dot the dot wins over the backdrop.
    auto onDot = engine::Physics::Raycast(f.runner.engine(), f.ScreenOf("01"));
    ASSERT_TRUE(onDot.has_value());
    EXPECT_EQ(onDot->transform->name(), "01");
}

}  // namespace
