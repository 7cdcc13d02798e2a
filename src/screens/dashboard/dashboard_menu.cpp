/*
 * Has the dashboard controller place the menu template, provided the game state, template,
 * controller and interface root all exist.
 */
#include "screens/dashboard/dashboard_menu.h"

#include "engine/engine.h"
#include "screens/dashboard/dashboard_script.h"
#include "state/gs.h"

void PlaceDashboardMenu() {
    DashboardScript* dashboard = DashboardScript::Inst.get();
    if (!GS::Inst || !GS::Inst->dashboardPrefeb || !dashboard || !dashboard->uiParent) return;
    dashboard->PlaceScreen(GS::Inst->dashboardPrefeb);
}
