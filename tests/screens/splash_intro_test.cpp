// The splash's content fades in from the first frame shown, however long the start took before
// it, and that first frame is the background alone.
#include <gtest/gtest.h>

#include "art/assets.h"
#include "engine/ui/canvas.h"
#include "screens/splash/splash_visuals.h"
#include "support/game_fixture.h"

namespace {

using test::GameFixture;

float ContentAlpha(GameFixture& game) {
    engine::GameObject* content = game.Find("SplashContent");
    if (!content) return -1;
    auto* group = content->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : -1;
}

TEST(SplashIntro, AFirstFrameLateAfterBootShowsTheBackgroundAloneThenTheWholeFade) {
    // Boot to first frame timed as a slow start: long enough to have eaten most of the fade.
    for (const double late : {engine::HeadlessRunner::kFrame, 0.45, 2.5}) {
        SCOPED_TRACE(testing::Message() << "first frame " << late << " s after boot");
        GameFixture game(GameFixture::Start::Splash);
        game.runner.Stall(late);
        ASSERT_EQ(game.scene(), "Splash");
        const engine::DrawList& first = game.runner.engine().lastFrame();
        EXPECT_EQ(first.background, art::SplashAssets().background);
        EXPECT_TRUE(first.commands.empty())
            << "the first frame draws " << first.commands.size() << " commands over the background";
        EXPECT_EQ(ContentAlpha(game), 0);

        // From there the fade takes its whole length.
        const double frame = engine::HeadlessRunner::kFrame;
        int frames = 0;
        for (double shown = frame; shown < kSplashIntroSeconds - frame / 2; shown += frame) {
            game.runner.Frames(1);
            ++frames;
            ASSERT_NEAR(ContentAlpha(game), shown / kSplashIntroSeconds, 1e-3)
                << frames << " frames after the first";
        }
        EXPECT_LT(ContentAlpha(game), 1);
        game.runner.Frames(2);
        EXPECT_EQ(ContentAlpha(game), 1);
    }
}

}  // namespace
