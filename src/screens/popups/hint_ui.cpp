/*
 * Handles the hint popup's taps in two stages: the click pays or starts the video and sets flags,
 * and FollowUp acts on them once the popup has closed.
 */
#include "screens/popups/hint_ui.h"

#include "core/basic_stuff.h"
#include "screens/popups/show_alert.h"
#include "services/admob_managar.h"
#include "state/gs.h"

void HintUI::OnHintUIButtonClick(std::string str) {
    if (!TakesTaps()) return;
    GS* gs = GS::Inst.get();
    if (!gs) return;
    gs->PlaySFX();
    if (str == "back") {
        isTap = true;
    } else if (str == "hint") {
        if (gs->starCount >= kPrice) {
            // Paid at once, before the closing animation: a balance of 1 drops to 0, while a
            // balance of 0 is left alone and leads to the alert.
            gs->starCount -= kPrice;
            gs->isHint = true;
            isHint = true;
        } else {
            isNotEnough = true;
        }
        RefreshStars();
    } else if (str == "watchvideo") {
        AdmobManagar* ads = AdmobManagar::Inst.get();
        if (ads && ads->VideoLoaded()) {
            gs->isRewardVideo = true;
            ads->ShowRewardBasedVideo();
        } else {
            isWatchNotAvail = true;
        }
    }
    Close();
}

void HintUI::FollowUp() {
    if (isHint) BasicStuff::LoadNextScene("Play");
    if (isNotEnough) ShowAlert(alert_text::kNoStarForHint);
    if (isWatchNotAvail) ShowAlert(alert_text::kNoRewardVideo);
}
