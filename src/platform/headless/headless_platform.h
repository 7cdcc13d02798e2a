#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/platform.h"

namespace engine {

// A backend without a screen: a manual clock, scripted input, and a record of everything the
// game drew, played, stored and opened. Tests and tools run the whole game on it.
class HeadlessPlatform : public Platform {
  public:
    struct SoundEvent {
        enum class Kind { Play, Stop, Mute, Unmute } kind;
        int voice;
        std::string clip;
        bool loop;
        bool muted;
        double at;  // real time
    };

    HeadlessPlatform();

    // Clock.
    void AdvanceClock(double seconds) { now_ += seconds; }
    void SetWallClock(std::time_t t) { wall_ = t, local_.reset(); }
    void AdvanceWallClock(long seconds);
    // The player's clock reading from now on, whatever this machine's time zone; the wall clock
    // then moves it on.
    void SetLocalNow(const LocalDateTime& at) { local_ = at; }

    // Input for the next frame; pressed/released/back/wheel last one frame, held stays.
    InputState& nextInput() { return next_; }
    void QueuePause() { pending_pause_ = true; }
    void QueueResume() { pending_resume_ = true; }
    void QueueQuit() { pending_quit_ = true; }

    void SetScreenSize(Vec2 size) { screen_ = size; }
    void SetNetworkReachable(bool reachable) { network_ = reachable; }
    // A phone has a vibration motor; a test can take it away, as on the desktop.
    void SetCanVibrate(bool can) { can_vibrate_ = can; }
    // Like the desktop, no system share sheet unless a test gives it one, as the browser has.
    void SetCanShare(bool can) { can_share_ = can; }

    // Storage: in memory unless a data folder is given, then a real file replaced atomically.
    void UseDataFolder(const std::string& folder);
    void SetStoredPrefs(std::optional<std::string> text) { stored_ = std::move(text); }
    const std::optional<std::string>& storedPrefs() const { return stored_; }
    // Makes the next save stop after `bytes` bytes of the temporary file, like a crash.
    void FailNextSaveAfter(size_t bytes) { fail_after_ = bytes; }
    // Makes every save fail with `error` (an errno value, ENOSPC for a full disk) until cleared
    // with 0.
    void FailSavesWith(int error) { fail_with_ = error; }
    // A hook that sees every step of every save to the data folder, with the text being saved
    // (the crash harness notes what each save writes and stops the process inside it).
    using SaveWatch = std::function<int(const std::string& text, WriteStep step, size_t written)>;
    void WatchSaves(SaveWatch watch) { watch_ = std::move(watch); }
    int saveCount() const { return saves_; }
    std::string prefsPath() const;

    // Records.
    const DrawList& lastFrame() const { return frame_; }
    long long presentedFrames() const { return presented_; }
    const std::vector<SoundEvent>& sounds() const { return sounds_; }
    std::vector<std::string> PlayedClips() const;
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<std::string>& toasts() const { return toasts_; }
    const std::string& clipboard() const { return clipboard_; }
    const std::vector<int>& vibrations() const { return vibrations_; }  // milliseconds each
    const std::vector<ShareRequest>& shares() const { return shares_; }
    const std::vector<std::string>& logLines() const { return log_; }
    void SetEchoLog(bool echo) { echo_log_ = echo; }

    // Platform.
    double RealTime() override { return now_; }
    std::time_t WallClock() override { return wall_; }
    LocalDateTime LocalNow() override;
    void Poll(PlatformEvents& events) override;
    Vec2 ScreenSize() override { return screen_; }
    void Present(const DrawList& frame) override;
    void PlaySound(int voice, const AudioClipPtr& clip, bool loop, float volume,
                   bool muted) override;
    void StopSound(int voice) override;
    void SetSoundMuted(int voice, bool muted) override;
    FileRead LoadPrefs() override;
    std::string SavePrefs(const std::string& text) override;
    std::string DataFolder() override { return data_folder_; }
    bool NetworkReachable() override { return network_; }
    void OpenUrl(const std::string& url) override { urls_.push_back(url); }
    void ShowToast(const std::string& text) override { toasts_.push_back(text); }
    void SetClipboard(const std::string& text) override { clipboard_ = text; }
    void WriteLog(const std::string& line) override;
    bool CanVibrate() override { return can_vibrate_; }
    void Vibrate(int milliseconds) override {
        if (can_vibrate_) vibrations_.push_back(milliseconds);
    }
    bool CanShare() override { return can_share_; }
    void Share(const ShareRequest& request) override {
        if (can_share_) shares_.push_back(request);
    }

  private:
    double now_ = 0;
    std::time_t wall_;
    std::optional<LocalDateTime> local_;
    InputState next_;
    bool pending_pause_ = false, pending_resume_ = false, pending_quit_ = false;
    Vec2 screen_{720, 1280};
    bool network_ = true;
    bool can_vibrate_ = true;
    std::vector<int> vibrations_;
    bool can_share_ = false;
    std::vector<ShareRequest> shares_;
    std::string data_folder_;
    std::optional<std::string> stored_;
    std::optional<size_t> fail_after_;
    int fail_with_ = 0;
    SaveWatch watch_;
    int saves_ = 0;
    DrawList frame_;
    long long presented_ = 0;
    std::vector<SoundEvent> sounds_;
    std::vector<std::string> urls_, toasts_, log_;
    std::string clipboard_;
    bool echo_log_ = false;
};

}  // namespace engine
