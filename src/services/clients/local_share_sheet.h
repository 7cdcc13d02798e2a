#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "services/clients/share_client.h"

// The desktop's share sheet. A desktop has none of the phone apps a share can be aimed at, so
// no package can be the target. A share puts its text on the clipboard, says so with a toast,
// and opens the share panel with the text and the place of the picture to attach.
class LocalShareSheet : public ShareClient {
  public:
    // `host` survives scene loads; the share panel is placed under it.
    explicit LocalShareSheet(engine::GameObject& host);

    bool CanTarget(const std::string& packageId) override;
    void Share(const ShareContent& content) override;
    void ShareTo(const std::string& packageId, const ShareContent& content) override;

  private:
    engine::Ref<engine::GameObject> host_;
};
