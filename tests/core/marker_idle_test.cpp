// A selected dot's marker breathes in steps: between two steps nothing changes, and the loop
// may sleep until the next one instead of drawing every display frame.
#include <gtest/gtest.h>

#include "art/marker_pulse.h"
#include "board/pulsing_marker.h"
#include "support/game_fixture.h"

namespace {

TEST(MarkerIdle, ABreathingMarkerWakesTheLoopOnlyForItsNextStep) {
    test::GameFixture game;
    game.Open(0);
    game.TapDot("00");
    game.runner.Advance(1);  // the free end has slid back; only the marker moves
    ASSERT_TRUE(game.board().currentSpark);
    engine::GameObject& marker = *game.board().currentSpark;
    ASSERT_NE(marker.GetComponent<PulsingMarker>(), nullptr);

    const double step = art::kMarkerPeriod / PulsingMarker::kPhases;
    float lo = 10, hi = 0;
    int frames = 0;
    for (double t = 0; t < 3 * art::kMarkerPeriod; ++frames) {
        const double idle = game.runner.engine().IdleSeconds();
        ASSERT_LE(idle, step + 1e-9) << "frame " << frames;
        // The loop sleeps as long as it is told; a frame that changed is followed by one more.
        const double wait = idle > 0 ? idle : engine::HeadlessRunner::kFrame;
        game.runner.Stall(wait);
        t += wait;
        lo = std::min(lo, marker.transform().localScale.x);
        hi = std::max(hi, marker.transform().localScale.x);
    }
    // Two frames a step at most, where drawing every display frame would take 288.
    EXPECT_LE(frames, 2 * 3 * PulsingMarker::kPhases + 2);
    // Still the whole breath, from small to large.
    EXPECT_LT(lo, 0.92f);
    EXPECT_GT(hi, 1.08f);
}

}  // namespace
