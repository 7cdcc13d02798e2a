#include "services/clients/local_share_sheet.h"

#include "engine/engine.h"
#include "services/clients/share_panel.h"

LocalShareSheet::LocalShareSheet(engine::GameObject& host) : host_(&host) {}

bool LocalShareSheet::CanTarget(const std::string& /*packageId*/) {
    return false;
}

void LocalShareSheet::Share(const ShareContent& content) {
    engine::GameObject* host = host_.get();
    if (!host) return;
    engine::Engine& engine = host->engine();
    engine::DebugLog("share: \"" + content.subject + "\"" +
                     (content.filePath.empty() ? "" : " with " + content.filePath));
    engine.platform().SetClipboard(content.text);
    engine.platform().ShowToast("Share text copied to the clipboard");
    // A second share while the panel is open replaces what it shows.
    engine::GameObject* object = host->Find(SharePanel::kObjectName);
    SharePanel* panel = object ? object->GetComponent<SharePanel>() : nullptr;
    if (!panel || object->destroyed())
        panel = engine.CreateObject(SharePanel::kObjectName, host)->AddComponent<SharePanel>();
    panel->content = content;
}

void LocalShareSheet::ShareTo(const std::string& packageId, const ShareContent& content) {
    // Nothing here answers to a package id; the share still reaches the player.
    engine::DebugLog("share: no app " + packageId + " on this machine; opening the share panel");
    Share(content);
}
