/*
 * Points the game state's win, hint and key popup slots at their builders.
 */
#include "screens/popups/help_popup_templates.h"
#include "screens/popups/win_ui_template.h"
#include "screens/templates.h"
#include "state/gs.h"

void InstallPlayTemplates(GS& gs) {
    gs.winPrefeb = BuildWinPopup;
    gs.infoPrefeb = BuildHintPopup;
    gs.solutionPrefeb = BuildKeyPopup;
}
