#include "screens/splash/splash.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/splash/splash_visuals.h"
#include "services/leaderboard_manager.h"
#include "state/gs.h"

void Splash::Start() {
    if (directLevel >= 0) {
        OpenDirectLevel();
        return;
    }
    if (intro) intro->Play(kSplashIntro);
    StartRoutine(StartSplash(), "StartSplash");
}

void Splash::OpenDirectLevel() {
    // The game state started earlier in this same start phase, so its progress list is built.
    if (!GS::Inst || !GS::Inst->IsPlayableLevel(directLevel)) {
        engine::DebugLog("level " + std::to_string(directLevel + 1) +
                         " is not in the catalogue; opening the dashboard");
        BasicStuff::LoadNextScene("Dashboard");
        return;
    }
    if (LeaderboardManager::Inst) LeaderboardManager::Inst->AuthenticateGplusService();
    BasicStuff::LeveleNo = directLevel;
    BasicStuff::LoadNextScene("Play");
}

engine::Routine Splash::StartSplash() {
    co_await engine::WaitRealtime(2);
    if (splashAnim) splashAnim->SetEnabled(true);
}

void Splash::gameLoadded() {
    StartRoutine(LoadDashboard(), "LoadDashboard");
}

engine::Routine Splash::LoadDashboard() {
    co_await engine::WaitRealtime(0.5);
    // Late on a slow device: the splash goes on until every screen after it has its assets.
    engine::Ref<LateAssets> late = lateAssets;
    engine::WaitUntil assets([late] { return !late || late->ready(); });
    co_await assets;
    // Fire and forget: a refused sign-in only shows when the leaderboard button is used.
    if (LeaderboardManager::Inst) LeaderboardManager::Inst->AuthenticateGplusService();
    std::shared_ptr<engine::AsyncLoad> load = engine().LoadSceneAsync("Dashboard");
    engine::WaitUntil loaded([load] { return load->done; });
    co_await loaded;
}
