#include "screens/dashboard/rules_ui.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/dashboard/dashboard_menu.h"
#include "screens/kit/ui_kit.h"
#include "state/gs.h"

void RulesUI::Awake() {
    _fadeOut = gameObject().GetComponent<engine::Animator>();
}

void RulesUI::Update() {
    if (engine().input().back) OnRulesBtnClick("back");
}

void RulesUI::OnRulesBtnClick(std::string str) {
    // Once the screen is going (back, or play), no tap makes a second menu or a second load.
    if (hiding_) return;
    if (GS::Inst) GS::Inst->PlaySFX();
    if (str == "back") {
        hiding_ = true;
        ui::LockTaps(gameObject());
        StartRoutine(HideAnimation(), "HideAnimation");
    } else if (str == "play") {
        hiding_ = true;
        BasicStuff::LoadNextScene("Play");
    }
}

engine::Routine RulesUI::HideAnimation() {
    return ui::HideScreen(gameObject(), _fadeOut, kHideWait, PlaceDashboardMenu);
}
