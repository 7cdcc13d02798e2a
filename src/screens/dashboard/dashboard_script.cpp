#include "screens/dashboard/dashboard_script.h"

#include <string>

#include "engine/engine.h"
#include "screens/dashboard/dashboard_menu.h"
#include "screens/dashboard/dashboard_settings.h"
#include "screens/kit/star_obj.h"
#include "state/gs.h"

engine::Ref<DashboardScript> DashboardScript::Inst;

namespace {

// The local position of an element, in step with its parent's current layout.
engine::Vec3 LaidOutPosition(engine::RectTransform& rect) {
    rect.anchoredPosition();
    return rect.transform().localPosition;
}

}  // namespace

void DashboardScript::Awake() {
    Inst = this;
    setStarNumber();
}

void DashboardScript::Start() {
    StartRoutine(StartDashboard(), "StartDashboard");
}

engine::Routine DashboardScript::StartDashboard() {
    PlaceDashboardMenu();
    GrantDailyBonus();
    co_return;
}

void DashboardScript::GrantDailyBonus() {}

void DashboardScript::setStarNumber() {
    if (starTxt && GS::Inst) starTxt->SetText(std::to_string(GS::Inst->starCount));
}

void DashboardScript::GenerateStarObj() {
    if (!GS::Inst || !GS::Inst->starObj || !uiParent) return;
    engine::GameObject* object = engine().Instantiate(GS::Inst->starObj, &uiParent->gameObject());
    auto* star = object ? object->GetComponent<StarObj>() : nullptr;
    if (!star) return;
    if (_left) star->_start = LaidOutPosition(*_left);
    if (_star) star->_end = LaidOutPosition(*_star);
    star->Init();
}

void DashboardScript::openPromotedGame() {
    engine().platform().OpenUrl(kPromotedGameUrl);
}
