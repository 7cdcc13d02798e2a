/*
 * Runs the dashboard: places the menu, gives the bonus star after a short wait and shows the
 * balance held in GS. The balance and its label change at different moments, since the label is
 * rewritten when the flying star reports back.
 */
#include "screens/dashboard/dashboard_script.h"

#include <string>

#include "engine/engine.h"
#include "screens/dashboard/dashboard_menu.h"
#include "screens/dashboard/dashboard_settings.h"
#include "screens/kit/star_obj.h"
#include "state/gs.h"

engine::Ref<DashboardScript> DashboardScript::Inst;

void DashboardScript::Awake() {
    // Set here because Start's routine finds the controller through Inst when it places the menu.
    Inst = this;
    setStarNumber();
}

void DashboardScript::Start() {
    StartRoutine(StartDashboard(), "StartDashboard");
}

engine::Routine DashboardScript::StartDashboard() {
    PlaceDashboardMenu();
    if (!GS::Inst || !GS::Inst->isAbleToCollect()) co_return;
    // Leaving the dashboard during the wait ends this routine: the date is kept, no star given.
    co_await engine::WaitRealtime(kBonusDelay);
    GenerateStarObj();
    if (GS::Inst) GS::Inst->starCount += 1;
}

void DashboardScript::setStarNumber() {
    if (starTxt && GS::Inst) starTxt->SetText(std::to_string(GS::Inst->starCount));
}

void DashboardScript::GenerateStarObj() {
    if (!uiParent) return;
    // The callback can run after the dashboard is gone, so it holds a Ref and checks it rather
    // than using this.
    engine::Ref<DashboardScript> self(this);
    SpawnFlyingStar(uiParent->gameObject(), _left.get(), _star.get(), [self] {
        if (DashboardScript* dashboard = self.get()) dashboard->setStarNumber();
    });
}

engine::GameObject* DashboardScript::PlaceScreen(const engine::Template& screen) {
    if (!screen || !uiParent) return nullptr;
    engine::GameObject* placed = engine().Instantiate(screen, &uiParent->gameObject());
    // Taking the counter's own index puts the screen just beneath it.
    if (placed && counterLayer) placed->SetSiblingIndex(counterLayer->GetSiblingIndex());
    return placed;
}

void DashboardScript::openPromotedGame() {
    engine().platform().OpenUrl(kPromotedGameUrl);
}
