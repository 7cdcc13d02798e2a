/*
 * Checks that a registered client screen takes a tap inside the area its function claims, even
 * over a game button, and leaves a tap beside it to the game.
 */
#include <gtest/gtest.h>

#include "engine/client_screens.h"
#include "engine/engine.h"
#include "ui_fixture.h"

namespace {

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
        // On the 720-wide screen the left button spans x 30 to 330 and the right one 390 to 690,
        // so the tap at 200 would click "left" but for the client's screen.
        w.AddButton("left", w.root(), {300, 200})->transform().localPosition = {-180, 0, 0};
        w.AddButton("right", w.root(), {300, 200})->transform().localPosition = {180, 0, 0};
        // Stands for a screen that an outside client draws over the left half of the game.
        engine::GameObject* screen = w.engine().CreateObject("client screen");
        w.engine().clientScreens().Add(*screen->AddComponent<engine::Component>(),
                                       [](engine::Vec2 p) { return p.x < 360; });
        w.runner.Frames(1);
        w.runner.Tap(c.at);
        EXPECT_EQ(w.clicks, c.clicks);
    }
}

}  // namespace
