/*
 * Handles the key popup's taps: the click takes the stars or notes the wish for the store, and
 * FollowUp acts on it after closing.
 */
#include "screens/popups/key_ui.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/show_alert.h"
#include "state/gs.h"

void KeyUI::OnKeyUIButtonClick(std::string str) {
    if (!TakesTaps()) return;
    GS* gs = GS::Inst.get();
    if (!gs) return;
    gs->PlaySFX();
    if (str == "keys") {
        engine::DebugLog("hint Used !!");
        if (gs->starCount >= kPrice) {
            // With 5 stars 2 remain; with 2 nothing is taken and the alert follows.
            gs->starCount -= kPrice;
            gs->isKey = true;
            isKey = true;
        } else {
            isNotEnough = true;
        }
        RefreshStars();
    } else if (str == "store") {
        isStore = true;
    }
    Close();
}

void KeyUI::FollowUp() {
    if (isKey) BasicStuff::LoadNextScene("Play");
    // The store becomes a child of the play display, where ReleasePlayCanvas looks for it.
    if (isStore && GS::Inst && GS::Inst->storePrefeb && PlayingUI::Inst)
        engine().Instantiate(GS::Inst->storePrefeb, &PlayingUI::Inst->gameObject());
    if (isNotEnough) ShowAlert(alert_text::kNoStarForKey);
}
