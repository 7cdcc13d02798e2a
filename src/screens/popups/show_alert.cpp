/*
 * Picks a parent for the alert, creates it from the prefab held by GS and fills in its texts.
 */
#include "screens/popups/show_alert.h"

#include "engine/engine.h"
#include "screens/popups/alert_ui.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/play/playing_ui.h"
#include "state/gs.h"

void ShowAlert(const std::string& message) {
    engine::GameObject* parent = nullptr;
    // The dashboard comes first; one without a uiParent falls through to the play display.
    if (DashboardScript::Inst && DashboardScript::Inst->uiParent)
        parent = &DashboardScript::Inst->uiParent->gameObject();
    else if (PlayingUI::Inst)
        parent = &PlayingUI::Inst->gameObject();
    // Without a parent or a prefab the message is only logged.
    if (!parent || !GS::Inst || !GS::Inst->alertPrefeb) {
        engine::DebugLog("alert not shown (no screen to show it on): " + message);
        return;
    }
    engine::GameObject* alert = parent->engine().Instantiate(GS::Inst->alertPrefeb, parent);
    auto* ui = alert ? alert->GetComponent<AlertUI>() : nullptr;
    if (!ui) return;
    if (ui->Title) ui->Title->SetText("Alert");
    if (ui->SubText) ui->SubText->SetText(message);
}
