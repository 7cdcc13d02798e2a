#include "screens/dashboard/store_ui.h"

#include "engine/client_screens.h"
#include "engine/engine.h"
#include "screens/dashboard/dashboard_menu.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/dashboard/more_games.h"
#include "screens/kit/ui_kit.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/play_overlay.h"
#include "screens/popups/show_alert.h"
#include "services/admob_managar.h"
#include "state/gs.h"

void StoreUI::Awake() {
    _fadeOut = gameObject().GetComponent<engine::Animator>();
}

void StoreUI::OnEnable() {
    if (PlayingUI::Inst) PlayingUI::Inst->SetCanvasDistance(true);
}

void StoreUI::OnDisable() {
    ReleasePlayCanvas(gameObject());
}

void StoreUI::Update() {
    // During play the back key is the board's, not the store's; an open page takes it first, and
    // an open video takes it for itself.
    if (engine().input().back && DashboardScript::Inst && !MoreGamesOpen() &&
        !engine().clientScreens().AnyOpen())
        OnStoreBtnClick("back");
}

bool StoreUI::MoreGamesOpen() const {
    const MoreGames* page = gameObject().GetComponentInChildren<MoreGames>();
    return page && !page->gameObject().destroyed();
}

void StoreUI::OnStoreBtnClick(std::string str) {
    if (hiding_) return;
    GS* gs = GS::Inst.get();
    if (!gs) return;
    gs->PlaySFX();
    if (str == "freevideo") {
        AdmobManagar* ads = AdmobManagar::Inst.get();
        if (ads && ads->VideoLoaded()) {
            gs->isRewardVideo = true;
            ads->ShowRewardBasedVideo();
            return;
        }
        if (!DashboardScript::Inst) {
            hiding_ = true;
            engine().Destroy(&gameObject());
        }
        ShowAlert(alert_text::kNoRewardVideo);
    } else if (str == "back") {
        hiding_ = true;
        ui::LockTaps(gameObject());
        StartRoutine(EndAnimation(), "EndAnimation");
    }
}

void StoreUI::OpenMoreGames() {
    if (hiding_ || !moreGamesPrefeb || MoreGamesOpen()) return;
    if (GS::Inst) GS::Inst->PlaySFX();
    engine().Instantiate(moreGamesPrefeb, &gameObject());
}

engine::Routine StoreUI::EndAnimation() {
    if (_fadeOut) _fadeOut->SetTrigger("FadeOut");
    co_await engine::WaitRealtime(kHideWait);
    engine().Destroy(&gameObject());
    if (DashboardScript::Inst) PlaceDashboardMenu();
}
