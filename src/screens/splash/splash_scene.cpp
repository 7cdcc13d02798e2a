#include "art/assets.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "screens/scenes.h"
#include "screens/splash/late_assets.h"
#include "screens/splash/splash.h"
#include "screens/splash/splash_art_handover.h"
#include "screens/splash/splash_visuals.h"
#include "screens/splash/star_grant.h"
#include "screens/templates.h"
#include "services/admob_managar.h"
#include "services/analytics_setup.h"
#include "services/firebase_manager.h"
#include "services/game_services_setup.h"
#include "services/leaderboard_manager.h"
#include "services/rewarded_video_setup.h"
#include "services/share_sheet.h"
#include "state/gs.h"

namespace {

// Test ids for the ad network and the game-services debug log; off for players.
constexpr bool kAdsTesting = false;

}  // namespace

void BuildSplashScene(engine::Engine& engine, int directLevel) {
    // The first frame draws the background alone: the icon and spinner are handed over later.
    const art::SplashArt assets{art::SplashBackground(), nullptr, nullptr};

    // One object that survives every scene load carries the game state and the service wrappers.
    engine::GameObject* state = engine.CreateObject("GameState");
    GS* gs = state->AddComponent<GS>();

    // Their clips are made while the splash shows and handed over by `late`, unless an earlier
    // start in this run made them already.
    auto* music = state->AddComponent<engine::AudioSource>();
    music->loop = true;
    music->playOnAwake = true;
    auto* click = state->AddComponent<engine::AudioSource>();
    if (art::AssetsMade()) {
        const auto all = art::BuildAssets();
        music->clip = all->music;
        click->clip = all->click;
    }
    auto* late = state->AddComponent<LateAssets>();
    late->music = music;
    late->click = click;

    // The ad wrapper comes first: the leaderboard wrapper's start reads its test switch.
    auto* ads = state->AddComponent<AdmobManagar>();
    ads->isTesting = kAdsTesting;
    ads->client = MakeRewardedVideoClient(*state);
    ads->animateGrant = AnimateStarGrant;
    state->AddComponent<LeaderboardManager>()->client = MakeGameServicesClient(*state);
    state->AddComponent<FirebaseManager>()->client = MakeAnalyticsClient(*state);
    RouteEventsToAnalytics(*gs);
    state->AddComponent<ShareSheet>()->client = MakeShareClient(*state);

    gs->BG = music;
    gs->SFX = click;
    InstallMenuTemplates(*gs);
    InstallPlayTemplates(*gs);

    auto* splash = engine.CreateObject("Splash")->AddComponent<Splash>();
    splash->directLevel = directLevel;
    splash->lateAssets = late;
    const SplashPictures pictures = BuildSplashVisuals(engine, *splash, assets);
    auto* handover = state->AddComponent<SplashArtHandover>();
    handover->icon = pictures.icon;
    handover->spinner = pictures.spinner;
}
