/*
 * Decides where the play canvas goes when a popup leaves, by looking for another popup among the
 * display's children.
 */
#include "screens/popups/play_overlay.h"

#include "engine/game_object.h"
#include "screens/dashboard/store_ui.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/alert_ui.h"
#include "screens/popups/help_popup.h"
#include "screens/popups/win_ui.h"

void ReleasePlayCanvas(const engine::GameObject& leaving) {
    PlayingUI* display = PlayingUI::Inst.get();
    if (!display) return;
    for (const auto& child : display->gameObject().children()) {
        // The leaving popup may still be in the list, and counting it or a destroyed one would
        // keep the canvas near for nothing.
        if (child.get() == &leaving || child->destroyed()) continue;
        if (child->GetComponent<AlertUI>() || child->GetComponent<HelpPopup>() ||
            child->GetComponent<StoreUI>() || child->GetComponent<WinUI>()) {
            display->SetCanvasDistance(true);
            return;
        }
    }
    display->SetCanvasDistance(false);
}
