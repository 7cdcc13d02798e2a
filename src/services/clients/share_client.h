#pragma once

#include <string>

// What a share carries. The file is optional: empty means no attachment.
struct ShareContent {
    std::string text;
    std::string subject;
    std::string filePath;
};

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
