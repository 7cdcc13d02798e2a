/*
 * Passes sign-in, scores, achievements and the leaderboard on to a client that Start configures,
 * initializes and activates, in that order. UnLockAchivement and the two AuthenticateAND methods
 * first check that the player is signed in, while ReportScore and ShowLeaderboard ask only for a
 * client. Outcomes are at most logged, so callers do not learn of a failure.
 */
#include "services/leaderboard_manager.h"

#include "engine/engine.h"
#include "services/admob_managar.h"
#include "services/clients/game_services_client.h"
#include "services/gpgs_ids.h"

engine::Ref<LeaderboardManager> LeaderboardManager::Inst;

void LeaderboardManager::Awake() {
    Inst = this;
    // Replaces the default id from the declaration before any score or board uses it.
    leaderBoard_id = GPGSIds::leaderboard_leaderboard;
}

void LeaderboardManager::Start() {
    if (!client) {
        engine::DebugLog("game services: no client installed");
        return;
    }
    // Saved games are switched on with the configuration, although the game keeps nothing there.
    const GameServicesConfig config = client->BuildConfiguration(true);
    client->Initialize(config);
    // Without an ad manager at this moment the debug log stays off.
    client->SetDebugLog(AdmobManagar::Inst && AdmobManagar::Inst->isTesting);
    client->Activate();
}

bool LeaderboardManager::googleAuthenitcated() const {
    return client && client->IsSignedIn();
}

void LeaderboardManager::AuthenticateGplusService() {
    if (!client) return;
    client->SignIn([](bool success) {
        engine::DebugLog(success ? "Social User Authenticate Success !!!"
                                 : "Social User Authenticate Error !!");
    });
}

void LeaderboardManager::UnLockAchivement(const std::string& id) {
    if (!googleAuthenitcated()) return;
    client->ReportProgress(id, 200.0, [](bool) {});
}

void LeaderboardManager::ReportScore(long long score) {
    if (!client) return;
    client->ReportScore(score, leaderBoard_id, [](bool success) {
        engine::DebugLog(success ? "Reported score success" : "Reported score failed");
    });
}

void LeaderboardManager::AuthenticateANDReport(long long score) {
    // No sign-in is started here: the score of a signed-out player is dropped.
    if (googleAuthenitcated()) ReportScore(score);
}

void LeaderboardManager::AuthenticateANDShowLeaderboard() {
    if (googleAuthenitcated()) ShowLeaderboard();
}

void LeaderboardManager::ShowLeaderboard() {
    if (client) client->ShowLeaderboard(leaderBoard_id);
}
