#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "services/clients/share_client.h"

// The share sheet of a platform that has one (the browser's): the request goes to it whole.
// Such a sheet lets the player pick the app but cannot be aimed at one by its package id, so
// aimed shares fall back to the general share, as when no such app is installed.
class SystemShareSheet : public ShareClient {
  public:
    explicit SystemShareSheet(engine::GameObject& host);

    bool CanTarget(const std::string& packageId) override;
    void Share(const ShareContent& content) override;
    void ShareTo(const std::string& packageId, const ShareContent& content) override;

  private:
    engine::Ref<engine::GameObject> host_;
};
