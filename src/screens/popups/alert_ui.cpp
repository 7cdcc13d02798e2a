/*
 * Runs an alert from showing to removal: the play canvas is near while the alert is enabled, and
 * "ok" starts a slide that ends with the object destroyed.
 */
#include "screens/popups/alert_ui.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "screens/play/playing_ui.h"
#include "state/gs.h"

void AlertUI::OnEnable() {
    if (PlayingUI::Inst) PlayingUI::Inst->SetCanvasDistance(true);
}

void AlertUI::OnDisable() {
    if (PlayingUI::Inst) PlayingUI::Inst->SetCanvasDistance(false);
}

void AlertUI::OnAlertOptionClick(std::string str) {
    // Once it is sliding away the alert takes no more taps.
    if (closing_) return;
    if (GS::Inst) GS::Inst->PlaySFX();
    if (str != "ok") return;
    closing_ = true;
    StartRoutine(EndAnimation(), "EndAnimation");
}

engine::Routine AlertUI::EndAnimation() {
    if (engine::GameObject* panel = bg.get()) {
        // Both tweens last as long as the wait below, so the object goes when the slide ends;
        // change the three times together.
        engine::Tween::Position(*panel, {0, 75, 0}, {-800, 75, 0}, 0.3).SetRealtime();
        engine::Tween::Rotate(*panel, {0, 0, 0}, {0, 90, 0}, 0.3).SetRealtime();
    }
    co_await engine::WaitRealtime(0.3);
    engine().Destroy(&gameObject());
}
