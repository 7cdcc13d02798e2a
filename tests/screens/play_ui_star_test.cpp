/*
 * Follows the flying star on the play screen from its start marker to the counter icon. The
 * balance is raised by the test, the star carries no amount, and the counter text is refreshed on
 * landing. Positions are compared in local space at the start and on screen just before the end.
 */
#include <gtest/gtest.h>

#include "play_ui_fixture.h"
#include "screens/kit/star_obj.h"

namespace {

using test::PlayUiFixture;

engine::Vec3 LaidOut(engine::RectTransform& rect) {
    // The result is dropped on purpose: the call is there so that the rect is laid out before
    // localPosition is read.
    rect.anchoredPosition();
    return rect.transform().localPosition;
}

TEST(PlayUiStar, AFlyingStarInPlayUpdatesTheCounterWhenItLands) {
    PlayUiFixture f;
    GS::Inst->starCount = 10;
    f.Open(1);
    ASSERT_EQ(f.display().Star->text(), "10");
    GS::Inst->starCount += 1;  // the caller changes the balance; the star only animates
    f.display().GenerateStarObj();
    StarObj* star = f.runner.FindComponent<StarObj>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->gameObject().parent(), &f.display().gameObject());
    const engine::Vec3 start = LaidOut(*f.display()._start);
    const engine::Vec3 end = LaidOut(*f.display()._end);
    EXPECT_EQ(star->_start, start);
    EXPECT_EQ(star->_end, end);
    EXPECT_NE(start, end);

    f.runner.Advance(StarObj::kFlightSeconds - 0.1);
    EXPECT_EQ(f.display().Star->text(), "10") << "unchanged while the star flies";
    // Moves from 0.1 s before the end of the flight to 0.1 s after it.
    f.runner.Advance(0.2);
    EXPECT_EQ(f.display().Star->text(), "11");
    EXPECT_EQ(f.runner.FindComponent<StarObj>(), nullptr) << "the star is gone";
}

TEST(PlayUiStar, TheStarLandsOnTheCounterIcon) {
    PlayUiFixture f;
    f.Open(0);
    f.display().GenerateStarObj();
    StarObj* star = f.runner.FindComponent<StarObj>();
    ASSERT_NE(star, nullptr);
    auto& flying = engine::RectOf(star->gameObject());
    // Stops 0.02 s early because the star's object is removed on landing, and `flying` refers to a
    // part of it.
    f.runner.Advance(StarObj::kFlightSeconds - 0.02);
    const engine::Vec2 landing = flying.ScreenCenter();
    const engine::Vec2 icon = f.display()._end->ScreenCenter();
    EXPECT_NEAR(landing.x, icon.x, 6);
    EXPECT_NEAR(landing.y, icon.y, 6);
}

}  // namespace
