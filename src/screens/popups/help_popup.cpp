/*
 * Carries the hint and key popups from opening to removal. Awake starts the tap lock, a derived
 * class handles the tap and calls Close, and EndAnimation turns the panel away, requests the
 * removal and hands over to FollowUp.
 */
#include "screens/popups/help_popup.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/kit/ui_kit.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/play_overlay.h"

void HelpPopup::Awake() {
    StartRoutine(OpenPopup(), "OpenPopup");
}

void HelpPopup::OnEnable() {
    if (PlayingUI::Inst) PlayingUI::Inst->SetCanvasDistance(true);
}

void HelpPopup::OnDisable() {
    ReleasePlayCanvas(gameObject());
}

engine::Routine HelpPopup::OpenPopup() {
    isTap = true;
    co_await engine::WaitRealtime(kLockSeconds);
    isTap = false;
}

void HelpPopup::Close() {
    // closing_ is never reset, so the closing routine and FollowUp run at most once per popup.
    if (closing_) return;
    closing_ = true;
    ui::LockTaps(gameObject());
    StartRoutine(EndAnimation(), "EndAnimation");
}

engine::Routine HelpPopup::EndAnimation() {
    // Without a panel the tweens are skipped, but the wait, the removal and FollowUp still happen.
    if (engine::GameObject* panel = bg.get()) {
        engine::Tween::Scale(*panel, {1, 1, 0}, {0, 1, 0}, kTweenSeconds).SetRealtime();
        engine::Tween::Rotate(*panel, {0, 0, 0}, {0, 90, 0}, kTweenSeconds).SetRealtime();
    }
    co_await engine::WaitRealtime(kRemoveAfter);
    engine().Destroy(&gameObject());
    FollowUp();
}

void HelpPopup::RefreshStars() {
    if (PlayingUI::Inst) PlayingUI::Inst->setStarNumber();
    if (DashboardScript::Inst) DashboardScript::Inst->setStarNumber();
}
