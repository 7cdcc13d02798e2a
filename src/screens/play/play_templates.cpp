#include "screens/templates.h"
#include "screens/popups/win_ui_template.h"
#include "state/gs.h"

// The hint and key popups come later; until then their templates stay empty and their buttons
// open nothing.
void InstallPlayTemplates(GS& gs) {
    gs.winPrefeb = BuildWinPopup;
}
