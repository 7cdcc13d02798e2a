#pragma once

#include <array>
#include <future>
#include <memory>
#include <mutex>

#include "engine/audio_clip.h"
#include "engine/image.h"

namespace art {

using engine::AudioClipPtr;
using engine::ImagePtr;

// A picture made when a screen first asks for it and let go once nothing holds it, so the
// pictures of screens not shown take no memory. Made again it has the same pixels. Safe to ask
// from any thread.
class OnDemandImage {
  public:
    using Make = ImagePtr (*)(int);
    OnDemandImage(Make make, int what) : make_(make), what_(what) {}
    OnDemandImage(const OnDemandImage&) = delete;
    OnDemandImage& operator=(const OnDemandImage&) = delete;

    ImagePtr get() const;
    operator ImagePtr() const { return get(); }  // NOLINT(google-explicit-constructor)
    ImagePtr operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether something holds the picture now; makes nothing.
    bool held() const;
    // A picture made ahead, for a first frame that cannot wait: kept as this one until LetGo().
    OnDemandImage& operator=(ImagePtr made);
    // Stops keeping what was made ahead; it stays this picture while anything else holds it.
    void LetGo() const;

    friend bool operator==(const OnDemandImage& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const OnDemandImage& a, const ImagePtr& b) { return a.get() == b; }

  private:
    Make make_;
    int what_;
    mutable std::mutex mutex_;
    mutable std::weak_ptr<const engine::Image> made_;
    mutable ImagePtr ahead_;
};

// Every picture and sound the game shows or plays. Read-only. Most are made once per run; the
// pictures of only a few screens are made on demand (above).
struct Assets {
    Assets();

    ImagePtr background;  // 9:16 gradient, stretched over the window

    ImagePtr dot, dot_selected;  // same geometry: ring outer edge at 0.36 of the image
    ImagePtr marker_start, marker_key, spark, finger;

    // The game icon, 512x512, also written as the share picture. Made ahead for the splash; once
    // the splash has handed it on (SplashArtHandedOver), held only by what shows or writes it.
    OnDemandImage icon;
    ImagePtr star, star_empty, lock;
    OnDemandImage crown;
    std::array<ImagePtr, 10> digits;  // white, 3:4

    OnDemandImage cell, cell_locked;      // level-grid tiles
    ImagePtr button_round;                // a disc behind an icon
    OnDemandImage toggle_on, toggle_off;  // switch pictures, 2:1
    ImagePtr spinner;                     // loading arc

    // White symbols, tinted where they are drawn.
    OnDemandImage icon_play, icon_back, icon_restart, icon_hint, icon_key, icon_settings,
        icon_rules, icon_store, icon_leaderboard, icon_share, icon_rate, icon_sound_on,
        icon_sound_off, icon_music_on, icon_music_off, icon_ok, icon_close, icon_video,
        icon_community, icon_chat, icon_vibration;

    AudioClipPtr click, music;
};

// What the splash draws from its first frame: the same images the whole set holds.
struct SplashArt {
    ImagePtr background, icon, spinner;
};

// The assets come in two stages so the first frame waits only for the splash's own.
// StartSplashAssets sets those (and the default font) going on threads of their own where there
// are threads, from a thread of its own, so the caller goes on at once; what it returns is ready
// once they are made (get() passes on what they threw), and waits for them as it goes.
// SplashAssets returns them, made (waiting for them or making them now). AdvanceAssets sets the
// rest going on a worker thread, or where there are no threads makes a slice of it (at least
// one piece, more while `seconds` last), and says whether the whole set is made. Neither waits
// for the rest. A run that can play no sound passes `music` false: the set then holds no music
// (null), 2 MiB of samples nothing would play. The first call that reaches the set decides.
[[nodiscard]] std::future<void> StartSplashAssets(bool music = true);
SplashArt SplashAssets();
// The splash's first frame is its background alone: this waits for the background only, not
// for the icon still being drawn. SplashArtMade says whether all of SplashArt is made, without
// waiting.
ImagePtr SplashBackground();
bool SplashArtMade();
// The splash's pictures and the game state hold the icon now: the set stops keeping it.
void SplashArtHandedOver();
bool AdvanceAssets(double seconds);
// Whether the whole set is made, without making or waiting for any of it.
bool AssetsMade();

// The whole set, each piece made once per run: waits for the rest, or makes it now.
std::shared_ptr<const Assets> BuildAssets();

}  // namespace art
