#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/platform.h"
#include "platform/web/pointer_mapper.h"
#include "render/draw_list_raster.h"

namespace engine {

// The browser backend: frames rasterised by our own code and put on the page's canvas (only
// the part that changed), pointer events as fingers, Web Audio, preferences in localStorage
// and the data folder in IndexedDB. Everything it asks of the page is in browser_library.js.
class BrowserPlatform : public Platform {
  public:
    explicit BrowserPlatform(std::string data_folder);

    // The page is going away or out of sight: the game hears of it at once, since the browser
    // may run no further frame.
    void Feed(const PageEvent& event) { pointers_.Feed(event); }
    bool visible() const { return pointers_.visible(); }

    double RealTime() override;
    std::time_t WallClock() override;
    void Poll(PlatformEvents& events) override;
    Vec2 ScreenSize() override;
    void Present(const DrawList& frame) override;
    void PlaySound(int voice, const AudioClipPtr& clip, bool loop, float volume,
                   bool muted) override;
    void StopSound(int voice) override;
    void SetSoundMuted(int voice, bool muted) override;
    engine::FileRead LoadPrefs() override;
    std::string SavePrefs(const std::string& text) override;
    std::string DataFolder() override { return data_folder_; }
    bool NetworkReachable() override;
    void OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& text) override;
    void SetClipboard(const std::string& text) override;
    void WriteLog(const std::string& line) override;
    bool CanVibrate() override;
    void Vibrate(int milliseconds) override;
    bool CanShare() override;
    void Share(const ShareRequest& request) override;

  private:
    std::string data_folder_;
    PointerMapper pointers_;
    FrameRasterizer raster_{FrameRasterizer::Options{.only_changed = true}};
    std::unordered_set<const AudioClip*> sent_clips_;  // clips the page already holds
    std::vector<AudioClipPtr> kept_clips_;             // keeps those addresses unique
};

}  // namespace engine
