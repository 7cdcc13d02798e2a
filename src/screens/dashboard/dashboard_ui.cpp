/*
 * Answers the main menu's buttons and hands over to the chosen screen. The new screen is placed
 * first, then the menu locks its taps and removes itself after a short delay.
 */
#include "screens/dashboard/dashboard_ui.h"

#include "engine/engine.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/kit/ui_kit.h"
#include "screens/popups/show_alert.h"
#include "services/leaderboard_manager.h"
#include "state/gs.h"

void DashboardUI::OnMenuButtonClick(std::string str) {
    // A screen is already on its way in: one more tap would open a second one.
    if (leaving_) return;
    GS* gs = GS::Inst.get();
    if (!gs) return;
    gs->PlaySFX();
    if (str == "play") {
        OpenScreen(gs->levelPrefeb);
    } else if (str == "level") {
        gs->CustomeEvents("Level");
        LeaderboardManager* board = LeaderboardManager::Inst.get();
        if (gs->internetAvail() && board && board->googleAuthenitcated())
            board->AuthenticateANDShowLeaderboard();
        else
            ShowAlert(alert_text::kNoInternet);
    } else if (str == "store") {
        gs->CustomeEvents("Store");
        OpenScreen(gs->storePrefeb);
    } else if (str == "rules") {
        gs->CustomeEvents("Rules");
        OpenScreen(gs->rulesPrefeb);
    } else if (str == "setting") {
        gs->CustomeEvents("Setting");
        OpenScreen(gs->settingPrefeb);
    }
}

void DashboardUI::OpenScreen(const engine::Template& screen) {
    DashboardScript* dashboard = DashboardScript::Inst.get();
    // Without a screen to show, the menu stays rather than leaving the dashboard empty.
    if (!screen || !dashboard || !dashboard->uiParent) return;
    // If placing fails, leaving_ is still false and the menu goes on working.
    if (!dashboard->PlaceScreen(screen)) return;
    leaving_ = true;
    ui::LockTaps(gameObject());
    StartRoutine(RemoveMenu(), "RemoveMenu");
}

engine::Routine DashboardUI::RemoveMenu() {
    // Waits in real time, so a paused or slowed game clock does not hold the old menu in place.
    co_await engine::WaitRealtime(kRemoveAfter);
    // Destroys the object this component sits on, so nothing that uses the component may follow.
    engine().Destroy(&gameObject());
}
