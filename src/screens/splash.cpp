/*
 * Waits two real seconds before enabling the splash animation; gameLoadded then starts a second
 * routine that pauses, signs in and loads the dashboard.
 */
#include "screens/splash.h"

#include "engine/engine.h"
#include "services/leaderboard_manager.h"

void Splash::Start() {
    StartRoutine(StartSplash(), "StartSplash");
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
    // Fire and forget: a refused sign-in only shows when the leaderboard button is used.
    if (LeaderboardManager::Inst) LeaderboardManager::Inst->AuthenticateGplusService();
    std::shared_ptr<engine::AsyncLoad> load = engine().LoadSceneAsync("Dashboard");
    // The lambda keeps its own shared_ptr, so the load state outlives each poll of the condition.
    engine::WaitUntil loaded([load] { return load->done; });
    co_await loaded;
}
