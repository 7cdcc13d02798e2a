/*
 * Plays both the video client and its one ad object, so a test can see what the game asks for and
 * raise the events by hand. The game's handlers are collected per event when it registers them,
 * and methods such as Loaded or Closed call them back at once. Nothing happens by itself: LoadAd
 * and Show only write a line.
 */
#pragma once

#include <string>
#include <vector>

#include "services/clients/rewarded_video_client.h"

namespace services_test {

// A rewarded-video client that records what the game asks and raises events when the test says.
class RecordingRewardedVideo : public RewardedVideoClient, public RewardBasedVideoAd {
  public:
    std::vector<std::string> calls;
    // Raising Loaded or Closed leaves this alone, so the test sets it to match the event it plays.
    bool loaded = false;

    void Initialize(const std::string& appId) override { calls.push_back("Initialize " + appId); }
    // Client and ad are the same object, so both sides' calls end up in one list and their order
    // can be compared.
    RewardBasedVideoAd& RewardBasedVideo() override { return *this; }

    void OnAdLoaded(Handler<AdEventArgs> h) override { Keep(loadedH, h, "loaded"); }
    void OnAdFailedToLoad(Handler<AdFailedToLoadEventArgs> h) override {
        Keep(failedH, h, "failed");
    }
    void OnAdOpening(Handler<AdEventArgs> h) override { Keep(openingH, h, "opening"); }
    void OnAdStarted(Handler<AdEventArgs> h) override { Keep(startedH, h, "started"); }
    void OnAdRewarded(Handler<Reward> h) override { Keep(rewardedH, h, "rewarded"); }
    void OnAdClosed(Handler<AdEventArgs> h) override { Keep(closedH, h, "closed"); }
    void OnAdLeavingApplication(Handler<AdEventArgs> h) override { Keep(leftH, h, "left"); }

    void LoadAd(const AdRequest&, const std::string& unit) override {
        calls.push_back("LoadAd " + unit);
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { calls.push_back("Show"); }

    void Loaded() { Fire(loadedH, AdEventArgs{}); }
    void FailedToLoad(const std::string& message) { Fire(failedH, {message}); }
    void Opened() { Fire(openingH, AdEventArgs{}); }
    void Started() { Fire(startedH, AdEventArgs{}); }
    // Takes the amount first, while Reward is filled with the type first; the two are swapped
    // here.
    void Rewarded(double amount, const std::string& type) { Fire(rewardedH, Reward{type, amount}); }
    void Closed() { Fire(closedH, AdEventArgs{}); }
    void LeftApplication() { Fire(leftH, AdEventArgs{}); }

    // Counts exact lines, so a load has to be given with its unit, as in "LoadAd " followed by the
    // id.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

  private:
    // Handlers add up and do not replace each other. Registering is written down too, for example
    // as "On loaded", so a test can notice a handler that was registered twice.
    template <class Args>
    void Keep(std::vector<Handler<Args>>& list, Handler<Args> h, const char* name) {
        list.push_back(std::move(h));
        calls.push_back(std::string("On ") + name);
    }
    template <class Args>
    void Fire(std::vector<Handler<Args>>& list, const Args& args) {
        // Handlers run in the order they were registered. One of them must not register another
        // for the same event while this loop runs, since adding to the list may move its elements.
        for (auto& h : list) h(*this, args);
    }
    std::vector<Handler<AdEventArgs>> loadedH, openingH, startedH, closedH, leftH;
    std::vector<Handler<AdFailedToLoadEventArgs>> failedH;
    std::vector<Handler<Reward>> rewardedH;
};

}  // namespace services_test
