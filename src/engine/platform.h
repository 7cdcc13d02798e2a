#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "engine/audio_clip.h"
#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/local_time.h"
#include "engine/share_request.h"

namespace engine {

// Everything the backend reports for one frame.
struct PlatformEvents {
    InputState input;
    bool paused = false;   // the app went to the background this frame
    bool resumed = false;  // the app came back this frame
    bool quit = false;     // the app is closing
};

// The contract every backend (desktop, web, headless) fills in. The engine reads time, input and
// storage only through it, so tests can drive the whole game.
class Platform {
  public:
    virtual ~Platform() = default;

    // Monotonic seconds; game time advances by the difference between frames.
    virtual double RealTime() = 0;
    // Local calendar date and time.
    virtual std::time_t WallClock() = 0;
    // The same moment as the player's clock reads it; a backend may keep its own calendar.
    virtual LocalDateTime LocalNow() { return ToLocalDateTime(WallClock()); }

    virtual void Poll(PlatformEvents& events) = 0;
    virtual Vec2 ScreenSize() = 0;
    virtual void Present(const DrawList& frame) = 0;
    // Called between frames by a loop that owns its thread: returns once input arrives or
    // `seconds` have passed (Engine::IdleSeconds; 0 when the next frame is due now). A backend
    // may hold frames to the display's rate here. The default returns at once, for backends
    // whose frames are driven from outside (headless tests, the browser's animation frames).
    virtual void WaitForEvents(double /*seconds*/) {}

    // Audio voices are identified by the source that plays them.
    virtual void PlaySound(int voice, const AudioClipPtr& clip, bool loop, float volume,
                           bool muted) = 0;
    virtual void StopSound(int voice) = 0;
    virtual void SetSoundMuted(int voice, bool muted) = 0;

    // The preference store's text: Missing when nothing was stored yet, Unreadable when
    // something is stored that cannot be read (the store then never saves over it).
    virtual FileRead LoadPrefs() = 0;
    // Returns an error message, or empty on success. A backend may hold a save asked for before
    // its first frame until that frame is presented, and then log a failure itself.
    virtual std::string SavePrefs(const std::string& text) = 0;

    // Per-user folder for the log, the share icon and the local clients' files.
    virtual std::string DataFolder() = 0;
    virtual bool NetworkReachable() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual void WriteLog(const std::string& line) = 0;

    // A light tap of the device's vibration motor. A backend without one (the desktop) keeps
    // these defaults, and the game then hides its vibration switch. The web backend answers
    // with the browser's navigator.vibrate(milliseconds) where the browser offers it.
    virtual bool CanVibrate() { return false; }
    virtual void Vibrate(int /*milliseconds*/) {}

    // The system's share sheet, where the player picks where a share goes. A backend without
    // one (the desktop) keeps these defaults, and the game shows its own share panel and puts
    // the text on the clipboard instead. The web backend answers with the browser's
    // navigator.share (text, subject as title, the file read from the data folder) where the
    // browser offers it; what the player does in the sheet, or a refusal by the page, is the
    // backend's to log.
    virtual bool CanShare() { return false; }
    virtual void Share(const ShareRequest& /*request*/) {}
};

}  // namespace engine
