/*
 * Connects the rewarded-video client to the player's star balance. Start initialises the client,
 * attaches the handlers and requests the first video. The reward is spread over three events:
 * started clears isGotReward, rewarded sets it, and closed adds the star if it is set. The
 * rewarded and closed handlers both request the next video.
 */
#include "services/admob_managar.h"

#include <cstdio>

#include "engine/engine.h"
#include "services/ad_ids.h"
#include "state/gs.h"

engine::Ref<AdmobManagar> AdmobManagar::Inst;

namespace {

// A double as plain decimal text: 10 reads "10", 2.5 reads "2.5". (printf rather than a
// stream, which would bring the whole locale library into the web build.)
std::string DecimalText(double value) {
    // Six significant digits at most, with sign, point and exponent, fit well within 32
    // characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void AdmobManagar::Awake() {
    Inst = this;
}

// Read once, in Start, so isTesting has to be set before then; RewardedUnitId is read again on
// each request.
const char* AdmobManagar::AppId() const {
    return isTesting ? ad_ids::kTestAppId : ad_ids::kAppId;
}

const char* AdmobManagar::RewardedUnitId() const {
    return isTesting ? ad_ids::kTestRewardedUnitId : ad_ids::kRewardedUnitId;
}

void AdmobManagar::Start() {
    // Without a client rewardBasedVideo stays null, and the show and request methods return
    // without doing anything.
    if (!client) {
        engine::DebugLog("rewarded video: no client installed");
        return;
    }
    client->Initialize(AppId());
    rewardBasedVideo = &client->RewardBasedVideo();
    // The handlers die with this component; the wrapper lives for the whole run.
    engine::Ref<AdmobManagar> self(this);
    // Args is deduced from the handler's signature, so one helper serves events with different
    // argument types.
    auto bind =
        [self]<class Args>(void (AdmobManagar::*handler)(RewardBasedVideoAd&, const Args&)) {
            return [self, handler](RewardBasedVideoAd& sender, const Args& args) {
                if (AdmobManagar* wrapper = self.get()) (wrapper->*handler)(sender, args);
            };
        };
    rewardBasedVideo->OnAdLoaded(bind(&AdmobManagar::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->OnAdFailedToLoad(bind(&AdmobManagar::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->OnAdOpening(bind(&AdmobManagar::HandleRewardBasedVideoOpened));
    rewardBasedVideo->OnAdStarted(bind(&AdmobManagar::HandleRewardBasedVideoStarted));
    rewardBasedVideo->OnAdRewarded(bind(&AdmobManagar::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->OnAdClosed(bind(&AdmobManagar::HandleRewardBasedVideoClosed));
    rewardBasedVideo->OnAdLeavingApplication(
        bind(&AdmobManagar::HandleRewardBasedVideoLeftApplication));
    // Comes after the handlers are attached, so the first video's loaded or failed event finds
    // them in place.
    RequestRewardBasedVideo();
}

void AdmobManagar::ShowRewardBasedVideo() {
    // isRewardVideo is tested here and again on close, so clearing it in between withholds the
    // star.
    if (!GS::Inst || !GS::Inst->isRewardVideo || !rewardBasedVideo) return;
    // With nothing loaded this call only starts a load; the video is not shown when it arrives,
    // and the player has to ask again.
    if (rewardBasedVideo->IsLoaded())
        rewardBasedVideo->Show();
    else
        RequestRewardBasedVideo();
}

void AdmobManagar::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), RewardedUnitId());
}

AdRequest AdmobManagar::CreateAdRequest() const {
    return AdRequest::Builder().Build();
}

void AdmobManagar::HandleRewardBasedVideoLoaded(RewardBasedVideoAd&, const AdEventArgs&) {
    engine::DebugLog("HandleRewardBasedVideoLoaded event received");
}

void AdmobManagar::HandleRewardBasedVideoFailedToLoad(RewardBasedVideoAd&,
                                                      const AdFailedToLoadEventArgs& args) {
    // Only logs; the next ShowRewardBasedVideo call finds nothing loaded and requests again.
    engine::DebugLog("HandleRewardBasedVideoFailedToLoad event received with message: " +
                     args.Message);
}

void AdmobManagar::HandleRewardBasedVideoOpened(RewardBasedVideoAd&, const AdEventArgs&) {
    engine::DebugLog("HandleRewardBasedVideoOpened event received");
}

void AdmobManagar::HandleRewardBasedVideoStarted(RewardBasedVideoAd&, const AdEventArgs&) {
    engine::DebugLog("HandleRewardBasedVideoStarted event received");
    // Clears the flag left by an earlier video, so closing this one early earns nothing.
    isGotReward = false;
}

void AdmobManagar::HandleRewardBasedVideoRewarded(RewardBasedVideoAd&, const Reward& args) {
    // Only notes the reward; the star is added on close.
    isGotReward = true;
    engine::DebugLog("HandleRewardBasedVideoRewarded event received for " +
                     DecimalText(args.Amount) + " " + args.Type);
    RequestRewardBasedVideo();
}

void AdmobManagar::HandleRewardBasedVideoClosed(RewardBasedVideoAd&, const AdEventArgs&) {
    engine::DebugLog("HandleRewardBasedVideoClosed event received");
    // One star per video whatever amount the network reports.
    if (GS::Inst && GS::Inst->isRewardVideo && isGotReward) {
        GS::Inst->starCount += 1;
        if (animateGrant) animateGrant(kStarDelay);
    }
    RequestRewardBasedVideo();
}

void AdmobManagar::HandleRewardBasedVideoLeftApplication(RewardBasedVideoAd&, const AdEventArgs&) {
    engine::DebugLog("HandleRewardBasedVideoLeftApplication event received");
}
