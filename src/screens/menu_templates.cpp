/*
 * Points the game state's dashboard slots at their builder functions; nothing is built until a
 * slot is instantiated.
 */
#include "screens/menu_templates.h"

#include "screens/dashboard/store_templates.h"
#include "screens/kit/ui_kit.h"
#include "screens/templates.h"
#include "state/gs.h"

void InstallMenuTemplates(GS& gs) {
    gs.dashboardPrefeb = BuildDashboardMenu;
    gs.levelPrefeb = BuildLevelSelect;
    gs.settingPrefeb = BuildSettingsScreen;
    gs.rulesPrefeb = BuildRulesScreen;
    gs.storePrefeb = BuildStoreScreen;
    gs.alertPrefeb = BuildAlertPopup;
    gs.starObj = BuildFlyingStar;
}
