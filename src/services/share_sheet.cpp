/*
 * Publishes the component as the shared instance when it wakes, and picks the share client by what
 * the host's platform can do.
 */
#include "services/share_sheet.h"

#include "engine/engine.h"
#include "services/clients/local_share_sheet.h"
#include "services/clients/system_share_sheet.h"

engine::Ref<ShareSheet> ShareSheet::Inst;

void ShareSheet::Awake() {
    Inst = this;
}

std::shared_ptr<ShareClient> MakeShareClient(engine::GameObject& host) {
    if (host.engine().platform().CanShare()) return std::make_shared<SystemShareSheet>(host);
    return std::make_shared<LocalShareSheet>(host);
}
