#pragma once

#include <functional>
#include <string>

// What the game asks of a rewarded-video ad client. The game talks to it only through these
// interfaces, so a real SDK can take the local client's place. Events arrive on the main thread.

// A request for one ad: no targeting, keywords, extras or test devices.
struct AdRequest {
    class Builder {
      public:
        AdRequest Build() const { return {}; }
    };
};

struct AdFailedToLoadEventArgs {
    std::string Message;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

struct AdEventArgs {};

// The client's single shared rewarded-video object: one video loaded ahead, shown on request.
class RewardBasedVideoAd {
  public:
    template <class Args>
    using Handler = std::function<void(RewardBasedVideoAd& sender, const Args& args)>;

    virtual ~RewardBasedVideoAd() = default;

    virtual void OnAdLoaded(Handler<AdEventArgs> handler) = 0;
    virtual void OnAdFailedToLoad(Handler<AdFailedToLoadEventArgs> handler) = 0;
    virtual void OnAdOpening(Handler<AdEventArgs> handler) = 0;
    virtual void OnAdStarted(Handler<AdEventArgs> handler) = 0;
    virtual void OnAdRewarded(Handler<Reward> handler) = 0;
    virtual void OnAdClosed(Handler<AdEventArgs> handler) = 0;
    virtual void OnAdLeavingApplication(Handler<AdEventArgs> handler) = 0;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Plays the loaded video over the game; without one it does nothing.
    virtual void Show() = 0;
};

class RewardedVideoClient {
  public:
    virtual ~RewardedVideoClient() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};
