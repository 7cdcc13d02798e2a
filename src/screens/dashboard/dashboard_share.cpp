/*
 * Handles the menu's bottom bar by opening the store page or sharing the game's text, either to a
 * named app or through the general sheet. Both share paths stop quietly when the game state or
 * share client is missing.
 */
#include "engine/engine.h"
#include "screens/dashboard/dashboard_ui.h"
#include "services/clients/share_client.h"
#include "services/share_sheet.h"
#include "state/gs.h"
#include "state/share_settings.h"

namespace {

// The message, then the store page on a line of its own.
ShareContent ShareText(const GS& gs) {
    ShareContent content;
    content.text = gs.shareMsg + "\n" + gs.getShareRateUrl();
    content.subject = kProductName;
    return content;
}

// Null when there is no share sheet or it has no client, so callers must check.
ShareClient* Sheet() {
    ShareSheet* sheet = ShareSheet::Inst.get();
    return sheet ? sheet->client.get() : nullptr;
}

}  // namespace

void DashboardUI::OnBottomButtonClick(std::string str) {
    // Taps are ignored once another screen is replacing this menu.
    if (leaving()) return;
    GS* gs = GS::Inst.get();
    if (!gs) return;
    gs->PlaySFX();
    gs->CustomeEvents("Share");
    if (str == "share") {
        shareNative();
    } else if (str == "rate") {
        engine().platform().OpenUrl(gs->getShareRateUrl());
    } else if (str == "facebook") {
        ShareToApp("com.facebook.katana", "com.facebook.lite");
    } else if (str == "whatsapp") {
        ShareToApp("com.whatsapp", "com.whatsapp.w4b");
    }
}

void DashboardUI::shareNative() {
    GS* gs = GS::Inst.get();
    ShareClient* sheet = Sheet();
    if (!gs || !sheet) return;
    ShareContent content = ShareText(*gs);
    // Must come before shareIconPath is read, so that the path belongs to an icon already
    // prepared.
    gs->EnsureShareIcon();
    content.filePath = gs->shareIconPath;
    sheet->Share(content);
}

void DashboardUI::ShareToApp(const char* firstChoice, const char* secondChoice) {
    GS* gs = GS::Inst.get();
    ShareClient* sheet = Sheet();
    if (!gs || !sheet) return;
    const char* target = nullptr;
    if (sheet->CanTarget(firstChoice))
        target = firstChoice;
    else if (sheet->CanTarget(secondChoice))
        target = secondChoice;
    // Neither app can take the share, so the general sheet opens instead.
    if (!target) {
        shareNative();
        return;
    }
    // This route sends text and subject only, without the icon file.
    sheet->ShareTo(target, ShareText(*gs));
}
