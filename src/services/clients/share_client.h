#pragma once

#include <string>

#include "engine/share_request.h"

// What a share carries: the text, the subject and an optional file.
using ShareContent = engine::ShareRequest;

// What the game asks of the operating system's share sheet. The game talks to it only through
// this interface, so each platform can bring its own (desktop, browser, phone).
class ShareClient {
  public:
    virtual ~ShareClient() = default;

    // Whether an installed app with this package id can take a share.
    virtual bool CanTarget(const std::string& packageId) = 0;
    // Opens the general share sheet, where the player picks where the share goes.
    virtual void Share(const ShareContent& content) = 0;
    // Hands the share straight to one app; callers ask CanTarget first.
    virtual void ShareTo(const std::string& packageId, const ShareContent& content) = 0;
};
