#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "services/clients/rewarded_video_client.h"

// The game's wrapper of the rewarded-video client: keeps one video loaded ahead, shows it when
// the player asks, and gives one star for a video that was played out and then closed.
class AdmobManagar : public engine::Component {
  public:
    static engine::Ref<AdmobManagar> Inst;
    static constexpr double kStarDelay = 0.5;  // game seconds after the close

    bool isTesting = false;
    // The client's shared video object, taken at start; empty before and without a client.
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    bool isGotReward = false;

    // Installed with the component: the splash gives it the local client, tests a recording one.
    std::shared_ptr<RewardedVideoClient> client;
    // Starts the flying star on whichever scene controller is shown, `delay` seconds later. The
    // screens install it; without it the star is still added, only not animated.
    std::function<void(double delay)> animateGrant;

    void Awake() override;
    void Start() override;

    void ShowRewardBasedVideo();
    void RequestRewardBasedVideo();
    AdRequest CreateAdRequest() const;
    bool VideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

    const char* AppId() const;
    const char* RewardedUnitId() const;

    void HandleRewardBasedVideoLoaded(RewardBasedVideoAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(RewardBasedVideoAd& sender,
                                            const AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(RewardBasedVideoAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(RewardBasedVideoAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(RewardBasedVideoAd& sender, const Reward& args);
    void HandleRewardBasedVideoClosed(RewardBasedVideoAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(RewardBasedVideoAd& sender, const AdEventArgs& args);
};
