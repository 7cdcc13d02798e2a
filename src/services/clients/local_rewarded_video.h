#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "services/clients/client_answers.h"
#include "services/clients/rewarded_video_client.h"

class VideoScreen;

// Whether the local ad network serves videos. On the desktop it is chosen with the environment
// variable UNBROKEN_ADS=available|unavailable (default available), so the game's "no video"
// paths can be played.
enum class AdsSetting { Available, Unavailable };

// Reads the UNBROKEN_ADS value; empty or absent means available.
std::variant<AdsSetting, std::string> ParseAdsSetting(const char* value);

struct LocalRewardedVideoSettings {
    AdsSetting ads = AdsSetting::Available;
    int answerFrames = 3;      // how many frames after a load request it is answered
    double videoSeconds = 8;   // real seconds a video plays before it earns its reward
    Reward reward{"star", 1};  // what the played-out video reports
};

// A rewarded-video client that stands in for an ad network on this machine. Loads answer a few
// frames later (failing without a network or when ads are turned off); a shown video is a
// full-screen showcase of the game drawn over everything, with a countdown and a close button.
// It earns its reward when it plays out; closing it early earns nothing.
class LocalRewardedVideo : public RewardedVideoClient, public RewardBasedVideoAd {
  public:
    // `host` survives scene loads; answers and the video screen live under it.
    LocalRewardedVideo(engine::GameObject& host, LocalRewardedVideoSettings settings);
    ~LocalRewardedVideo() override;

    void Initialize(const std::string& appId) override;
    RewardBasedVideoAd& RewardBasedVideo() override { return *this; }

    void OnAdLoaded(Handler<AdEventArgs> handler) override;
    void OnAdFailedToLoad(Handler<AdFailedToLoadEventArgs> handler) override;
    void OnAdOpening(Handler<AdEventArgs> handler) override;
    void OnAdStarted(Handler<AdEventArgs> handler) override;
    void OnAdRewarded(Handler<Reward> handler) override;
    void OnAdClosed(Handler<AdEventArgs> handler) override;
    void OnAdLeavingApplication(Handler<AdEventArgs> handler) override;

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    bool showing() const;
    int loadsRequested() const { return loads_; }

  private:
    template <class Args>
    void Raise(std::vector<Handler<Args>>& handlers, const Args& args);
    void Note(const std::string& line) const;
    void Answer(std::function<void()> answer, int frames);
    void PlayedOut();
    void Closed();

    engine::Ref<engine::GameObject> host_;
    engine::Ref<ClientAnswers> answers_;
    engine::Ref<VideoScreen> screen_;
    LocalRewardedVideoSettings settings_;
    std::string appId_;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    int loads_ = 0;
    int shows_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);

    std::vector<Handler<AdEventArgs>> loaded_handlers_, opening_, started_, closed_, left_;
    std::vector<Handler<AdFailedToLoadEventArgs>> failed_;
    std::vector<Handler<Reward>> rewarded_;
};
