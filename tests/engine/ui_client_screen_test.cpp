#include <gtest/gtest.h>

#include "engine/engine.h"
#include "ui_fixture.h"

namespace {

// Stands for a screen that an outside client draws over the game, covering the left half.
class LeftHalfScreen : public engine::System {
  public:
    bool BlocksPointer(engine::Engine&, float x, float) override { return x < 360; }
};

TEST(UiClientScreen, TakesTouchesBeforeTheGamesButtons) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"under the client's screen", {200, 640}, {}},
        {"beside it", {520, 640}, {"right"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiWorld w;
        w.AddButton("left", w.root(), {300, 200})->transform().localPosition = {-180, 0, 0};
        w.AddButton("right", w.root(), {300, 200})->transform().localPosition = {180, 0, 0};
        w.runner.engine().RequireSystem<LeftHalfScreen>();
        w.runner.Frames(1);
        w.runner.Tap(c.at);
        EXPECT_EQ(w.clicks, c.clicks);
    }
}

}  // namespace
