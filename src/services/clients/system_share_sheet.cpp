/*
 * Passes shares on to the platform's own share sheet and logs each one; once the host object is
 * gone, a share is dropped silently.
 */
#include "services/clients/system_share_sheet.h"

#include "engine/engine.h"

SystemShareSheet::SystemShareSheet(engine::GameObject& host) : host_(&host) {}

bool SystemShareSheet::CanTarget(const std::string& /*packageId*/) {
    // Callers that ask first are thereby steered to Share; ShareTo ends there as well.
    return false;
}

void SystemShareSheet::Share(const ShareContent& content) {
    engine::GameObject* host = host_.get();
    if (!host) return;
    engine::DebugLog("share: \"" + content.subject + "\" through the system share sheet" +
                     (content.filePath.empty() ? "" : " with " + content.filePath));
    host->engine().platform().Share(content);
}

void SystemShareSheet::ShareTo(const std::string& packageId, const ShareContent& content) {
    engine::DebugLog("share: the system share sheet cannot aim at " + packageId);
    Share(content);
}
