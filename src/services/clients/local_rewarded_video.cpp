/*
 * Takes a rewarded video from load request to close. LoadAd schedules an answer through
 * ClientAnswers, and that answer either sets loaded_ or reports why it failed. Show uses up
 * loaded_, creates a VideoScreen under the host and raises the opening and started events before
 * it returns. From then on the screen drives the client through two callbacks, one leading to
 * PlayedOut and the reward, the other to Closed.
 */
#include "services/clients/local_rewarded_video.h"

#include <cstring>

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "services/clients/video_screen.h"

namespace {

// Later levels make the better showcase; each video shows the next one of them.
constexpr int kFirstShowcaseLevel = 40;

// Builds the showcase from a level of the catalogue: its dots and its solution's strokes.
void LoadShowcase(VideoScreen& screen, int show) {
    const auto& levels = BasicStuff::_level();
    const auto& codes = BasicStuff::_pairLevel();
    // The two lists are indexed together, so only levels present in both count.
    const int count = static_cast<int>(std::min(levels.size(), codes.size()));
    if (count == 0) return;
    // With 100 levels, shows 0 to 59 pick indexes 40 to 99 and show 60 starts again at 40. With 30
    // levels `first` is 29, the divisor is 1 and the last level is used for every show.
    const int first = std::min(kFirstShowcaseLevel, count - 1);
    const auto index = static_cast<size_t>(first + show % (count - first));
    screen.dots = levels[index];
    for (const std::string& code : codes[index]) {
        // A code is two two-digit numbers, so "0312" becomes the stroke (3, 12); other lengths are
        // skipped.
        if (code.size() != 4) continue;
        screen.strokes.emplace_back(std::stoi(code.substr(0, 2)), std::stoi(code.substr(2, 2)));
    }
}

}  // namespace

std::variant<AdsSetting, std::string> ParseAdsSetting(const char* value) {
    // The match is exact and case-sensitive: "Available" yields the error text, not a setting.
    if (!value || !*value || std::strcmp(value, "available") == 0) return AdsSetting::Available;
    if (std::strcmp(value, "unavailable") == 0) return AdsSetting::Unavailable;
    return std::string("UNBROKEN_ADS must be available or unavailable, not \"") + value + "\"";
}

LocalRewardedVideo::LocalRewardedVideo(engine::GameObject& host,
                                       LocalRewardedVideoSettings settings)
    : host_(&host), settings_(std::move(settings)) {
    // Reuses the component if the host already has one, so clients on the same host share it.
    ClientAnswers* answers = host.GetComponent<ClientAnswers>();
    if (!answers) answers = host.AddComponent<ClientAnswers>();
    answers_ = answers;
}

LocalRewardedVideo::~LocalRewardedVideo() = default;

void LocalRewardedVideo::Note(const std::string& line) const {
    if (engine::Engine::HasCurrent()) engine::DebugLog("[local ads] " + line);
}

void LocalRewardedVideo::Answer(std::function<void()> answer, int frames) {
    ClientAnswers* answers = answers_.get();
    if (!answers) return;
    answers->LaterWhile(life_, std::move(answer), frames);
}

template <class Args>
void LocalRewardedVideo::Raise(std::vector<Handler<Args>>& handlers, const Args& args) {
    // A handler may register another or start a load; it walks a copy.
    const auto now = handlers;
    for (const auto& handler : now) handler(*this, args);
}

void LocalRewardedVideo::Initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = true;
    Note("initialised with app id " + appId);
}

void LocalRewardedVideo::OnAdLoaded(Handler<AdEventArgs> h) {
    loaded_handlers_.push_back(std::move(h));
}
void LocalRewardedVideo::OnAdFailedToLoad(Handler<AdFailedToLoadEventArgs> h) {
    failed_.push_back(std::move(h));
}
void LocalRewardedVideo::OnAdOpening(Handler<AdEventArgs> h) {
    opening_.push_back(std::move(h));
}
void LocalRewardedVideo::OnAdStarted(Handler<AdEventArgs> h) {
    started_.push_back(std::move(h));
}
void LocalRewardedVideo::OnAdRewarded(Handler<Reward> h) {
    rewarded_.push_back(std::move(h));
}
void LocalRewardedVideo::OnAdClosed(Handler<AdEventArgs> h) {
    closed_.push_back(std::move(h));
}
void LocalRewardedVideo::OnAdLeavingApplication(Handler<AdEventArgs> h) {
    left_.push_back(std::move(h));
}

void LocalRewardedVideo::LoadAd(const AdRequest&, const std::string& adUnitId) {
    // Counts each request, including those that join a load already under way.
    ++loads_;
    Note("load requested for unit " + adUnitId);
    if (loading_) return;  // the load under way answers this request too
    loading_ = true;
    Answer(
        [this] {
            // Cleared before the handlers run, so a failure handler can call LoadAd again and
            // start a new load at once.
            loading_ = false;
            std::string why;
            // These conditions are tested when the answer is due, not when the load was requested,
            // so an Initialize call in between still counts. The first reason that applies is the
            // one reported.
            if (!initialized_)
                why = "the client was not initialised";
            else if (settings_.ads == AdsSetting::Unavailable)
                why = "no video to serve (UNBROKEN_ADS=unavailable)";
            else if (!host_ || !host_->engine().platform().NetworkReachable())
                why = "network unreachable";
            if (!why.empty()) {
                // loaded_ is left alone here: a video loaded earlier can still be shown after a
                // later load fails.
                Note("load failed: " + why);
                Raise(failed_, AdFailedToLoadEventArgs{why});
                return;
            }
            // Set before the event goes out, so a handler may call Show straight away.
            loaded_ = true;
            Note("video loaded");
            Raise(loaded_handlers_, AdEventArgs{});
        },
        settings_.answerFrames);
}

bool LocalRewardedVideo::showing() const {
    return bool(screen_);
}

void LocalRewardedVideo::Show() {
    engine::GameObject* host = host_.get();
    if (!loaded_ || !host || screen_) {
        Note(screen_ ? "a video is already showing" : "no video loaded to show");
        return;
    }
    // One load pays for one show. LoadAd does not look at screen_, so the next video can be loaded
    // while this one plays.
    loaded_ = false;
    engine::GameObject* object = host->engine().CreateObject(VideoScreen::kObjectName, host);
    auto* screen = object->AddComponent<VideoScreen>();
    screen->seconds = settings_.videoSeconds;
    LoadShowcase(*screen, shows_++);
    // The screen belongs to the host's tree and can outlive this client. Its callbacks therefore
    // hold a weak pointer to life_ and do nothing once the client, and life_ with it, is gone.
    std::weak_ptr<char> alive = life_;
    screen->onPlayedOut = [this, alive] {
        if (alive.lock()) PlayedOut();
    };
    screen->onClose = [this, alive] {
        if (alive.lock()) Closed();
    };
    // Stored before the events, so showing() is already true for their handlers.
    screen_ = screen;
    Note("video shown");
    Raise(opening_, AdEventArgs{});
    Raise(started_, AdEventArgs{});
}

// The reward goes out when the video ends, without waiting for the player to close the screen.
void LocalRewardedVideo::PlayedOut() {
    Note("video played out: reward " + settings_.reward.Type);
    Raise(rewarded_, settings_.reward);
}

void LocalRewardedVideo::Closed() {
    Note("video closed");
    Raise(closed_, AdEventArgs{});
}
