// The splash shows from its own assets, and leaves only once the rest are handed over.
#include <gtest/gtest.h>

#include <set>

#include "art/assets.h"
#include "engine/audio_source.h"
#include "platform/headless/headless_runner.h"
#include "screens/splash/late_assets.h"
#include "screens/splash/splash.h"
#include "screens/splash/splash_visuals.h"
#include "support/game_fixture.h"

namespace {

using test::GameFixture;

TEST(SplashAssets, TheFirstFramesDrawOnlyTheSplashArt) {
    GameFixture game(GameFixture::Start::Splash);
    game.runner.Frames(1);
    const art::SplashArt splash = art::SplashAssets();
    EXPECT_EQ(game.runner.engine().lastFrame().background, splash.background);
    // The first frame is the background alone; the content fades in from the next.
    game.runner.Frames(1);
    const std::set<engine::ImagePtr> own = {splash.background, splash.icon, splash.spinner};
    const engine::DrawList& frame = game.runner.engine().lastFrame();
    EXPECT_EQ(frame.background, splash.background);
    int images = 0;
    for (const engine::DrawCommand& c : frame.commands) {
        if (c.kind != engine::DrawCommand::Kind::Image) continue;
        ++images;
        EXPECT_TRUE(own.count(c.image)) << "the first frame draws " << c.image->name;
    }
    EXPECT_EQ(images, 2) << "the icon and the spinner";
}

// The rest is late: the splash plays on past its usual hand-over, then leaves within a frame
// or two of the rest being made, and the game state has every late asset by then.
TEST(SplashAssets, TheSplashWaitsForTheRestAndHandsItOver) {
    GameFixture game(GameFixture::Start::Splash);
    auto* late = game.runner.FindComponent<LateAssets>();
    ASSERT_NE(late, nullptr);
    bool made = false;
    int asked = 0;
    late->advance = [&](double seconds) {
        EXPECT_GT(seconds, 0);
        ++asked;
        return made;
    };
    game.runner.Frames(1);
    EXPECT_EQ(asked, 0) << "the first frame is the splash's alone";
    game.runner.Advance(8);
    EXPECT_EQ(game.scene(), "Splash");
    EXPECT_GT(asked, 60 * 7) << "a slice is asked for every frame";
    EXPECT_FALSE(late->ready());
    ASSERT_TRUE(GS::Inst);
    EXPECT_TRUE(GS::Inst->numberArr.empty());

    made = true;
    EXPECT_TRUE(game.RunUntilScene("Dashboard", 0.1));
    EXPECT_TRUE(late->ready());
    const auto all = art::BuildAssets();
    EXPECT_EQ(GS::Inst->BG->clip, all->music);
    EXPECT_TRUE(GS::Inst->BG->isPlaying()) << "the music starts once it is made";
    EXPECT_EQ(GS::Inst->SFX->clip, all->click);
    ASSERT_EQ(GS::Inst->numberArr.size(), all->digits.size());
    for (size_t d = 0; d < all->digits.size(); ++d)
        EXPECT_EQ(GS::Inst->numberArr[d], all->digits[d]);
}

// The sounds of a start that finds none made: each source gets its clip once the set is made,
// and the music starts then; a source that has a clip already keeps it.
TEST(SplashAssets, LateSoundsAreHandedToTheirSources) {
    engine::HeadlessRunner runner;
    LateAssets* late = nullptr;
    engine::AudioSource *music = nullptr, *click = nullptr;
    const auto own = std::make_shared<engine::AudioClip>();
    own->name = "own";
    runner.Boot([&](engine::Engine& e) {
        e.RegisterScene("Sounds", [&](engine::Engine& en) {
            engine::GameObject* o = en.CreateObject("Sounds");
            music = o->AddComponent<engine::AudioSource>();
            music->loop = true;
            music->playOnAwake = true;
            click = o->AddComponent<engine::AudioSource>();
            late = o->AddComponent<LateAssets>();
            late->music = music;
            late->click = click;
        });
    });
    ASSERT_NE(late, nullptr);
    bool made = false;
    late->advance = [&](double) { return made; };
    runner.Frames(30);
    EXPECT_FALSE(late->ready());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(click->clip, nullptr);
    click->clip = own;

    made = true;
    runner.Frames(1);
    EXPECT_TRUE(late->ready());
    const auto all = art::BuildAssets();
    EXPECT_EQ(music->clip, all->music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(runner.platform().PlayedClips().size(), 1u) << "the music, once";
    EXPECT_EQ(click->clip, own);
}

// On time, the splash leaves at its usual moment with the same hand-over.
TEST(SplashAssets, AScreenAfterTheSplashHasEveryAsset) {
    GameFixture game(GameFixture::Start::Splash);
    ASSERT_TRUE(game.RunUntilScene("Dashboard", 2 + kSplashAnimationSeconds + 0.5 + 0.2));
    const auto all = art::BuildAssets();
    ASSERT_TRUE(GS::Inst);
    EXPECT_EQ(GS::Inst->BG->clip, all->music);
    EXPECT_EQ(GS::Inst->SFX->clip, all->click);
    EXPECT_EQ(GS::Inst->numberArr.size(), all->digits.size());
    EXPECT_EQ(GS::Inst->gameIcon, all->icon);
}

}  // namespace
