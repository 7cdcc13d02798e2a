#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/image.h"
#include "engine/platform.h"
#include "platform/sdl/event_mapper.h"
#include "platform/sdl/sdl_audio.h"

namespace art {
class Painter;
}

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class TtfText;

// A part of a frame, in pixels (half-open).
struct FrameBox {
    int x0, y0, x1, y1;
};

struct SdlOptions {
    std::string title = "Unbroken";
    int width = 450;  // window size in window points
    int height = 800;
    std::string dataFolder;  // already resolved; created when missing
    bool mute = false;       // open no audio device
    // No window and no audio: a software renderer drawing into a surface of width x height
    // pixels, for tests on machines without a display.
    bool offscreen = false;
    // Turns a frame into pixels; the app hands in our own rasteriser (FrameRasterizer), so the
    // desktop shows exactly what the tests and the web build see.
    std::function<const Image&(const DrawList&)> rasterize;
    // After rasterize: the parts of the frame that differ from the one it made before (none
    // when nothing did). With it only those parts of the window are updated; without it every
    // frame is shown whole.
    std::function<std::vector<FrameBox>()> changed;
    // Asks the rasteriser for frames in an order and returns the order they will come in;
    // without it frames are RGBA. Frames in the window surface's own order are copied into it
    // as they are; any other order is converted.
    std::function<PixelOrder(PixelOrder)> order;
    // Hands the rasteriser memory to draw the next frame of width x height into: the window
    // surface's pixels when they are packed rows of the frame's order, else null (its own
    // buffer, copied in). With it the window needs no frame buffer beside its surface.
    std::function<void(std::uint8_t* pixels, int width, int height)> drawInto;
    // A part of the frame drawn into that an overlay (the toast) went over, for the rasteriser
    // to put right in the next frame.
    std::function<void(const FrameBox&)> touched;
    // For the next rasterize only: the changed parts inside `around` are drawn first and handed
    // to `shown`, pixels in place, before the rest is drawn. A press's pixels under the finger
    // then reach the screen while the rest is drawn.
    std::function<void(const FrameBox& around,
                       std::function<void(const std::vector<FrameBox>&)> shown)>
        drawFirst;
};

// The desktop backend: one resizable window, every frame drawn by our own rasteriser into a
// streaming texture (so desktop, web and tests show the same pixels), mouse and touch as the
// pointer, an audio device mixing the game's voices, and storage in the per-user data folder.
class SdlPlatform : public Platform {
  public:
    // The backend, or a one-line reason it cannot run (no display, no renderer).
    static std::variant<std::unique_ptr<SdlPlatform>, std::string> Create(
        const SdlOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void SetWindowIcon(const Image& icon);
    // The pixels the renderer holds after the last Present (offscreen: the whole target).
    Image Snapshot();
    bool vsync() const { return vsync_; }
    // Frames go straight into the window's own surface, with no renderer (no GPU to use).
    bool drawsToWindowSurface() const { return to_surface_; }
    const std::string& prefsPath() const { return prefs_path_; }
    // When the first frame went to the window, before the work held for after it (the first
    // start's saves); empty until then.
    std::optional<std::chrono::steady_clock::time_point> firstFrameShownAt() const {
        return first_shown_at_;
    }

    // Platform.
    double RealTime() override;
    std::time_t WallClock() override;
    void Poll(PlatformEvents& events) override;
    Vec2 ScreenSize() override;
    void Present(const DrawList& frame) override;
    // Sleeps in SDL_WaitEventTimeout, not a fixed delay: a press, a release, a key or a window
    // event ends the wait at once; other input (pointer motion) once a display frame has passed
    // since the last present, so a drag runs at the display's rate and no faster.
    void WaitForEvents(double seconds) override;
    void PlaySound(int voice, const AudioClipPtr& clip, bool loop, float volume,
                   bool muted) override;
    void StopSound(int voice) override;
    void SetSoundMuted(int voice, bool muted) override;
    FileRead LoadPrefs() override;
    // Before the first frame, only kept: the last text asked for is written as that frame is
    // presented, shown or not (or as the backend closes without one); a failure is logged then.
    std::string SavePrefs(const std::string& text) override;
    std::string DataFolder() override { return options_.dataFolder; }
    bool NetworkReachable() override;
    void OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& text) override;
    void SetClipboard(const std::string& text) override;
    void WriteLog(const std::string& line) override;

  private:
    explicit SdlPlatform(const SdlOptions& options);
    std::string Start();
    void OpenLogFile();
    void UpdateScale();
    std::string OpenRenderer();
    bool UseWindowSurface(const std::string& why);
    // Whole, or only `boxes` of it when given.
    // `near_shown`: the parts of `boxes` around this frame's press are on screen already.
    void PresentToSurface(const Image& shown, PixelOrder order, const std::vector<FrameBox>* boxes,
                          bool overlays, bool near_shown);
    void UpdateRects(const std::vector<FrameBox>& boxes);
    // The square around this frame's press whose pixels are shown before the rest.
    std::optional<FrameBox> PressSquare() const;
    // The window surface the next frame is drawn straight into, told to the rasteriser; null
    // when it is drawn into the rasteriser's own buffer.
    SDL_Surface* DrawTarget(const DrawList& frame);
    // Asks for frames in the order the window surface holds, when the rasteriser can make it.
    void AskOrder();
    void ShowFrame(const DrawList& frame);
    // ShowFrame's work once the frame is known to differ from the one shown.
    void DrawFrame(const DrawList& frame);
    void SavePendingPrefs();
    void NoteShown(const Image& shown, bool overlays);
    void ShowLastFrame();
    struct ToastLook {
        Rect box;
        float px, fade;
    };
    // Where and how the toast is shown on a frame of w x h; none once it has gone.
    std::optional<ToastLook> Toast(int w, int h);
    void PaintToast(art::Painter& canvas, const ToastLook& look);
    void DrawToast(Image& frame);
    // The toast drawn on a frame in `order` in place, through an RGBA copy of its box alone.
    void DrawToastInPlace(Image& frame, PixelOrder order);
    void HandleEvent(const SDL_Event& e);

    SdlOptions options_;
    std::string prefs_path_;
    std::optional<std::string> pending_prefs_;  // asked for before the first frame was shown
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen only
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    bool vsync_ = false;
    bool to_surface_ = false;
    bool video_started_ = false;
    bool presented_ = false;  // a first frame was asked for: held saves written, audio opened
    std::optional<std::chrono::steady_clock::time_point> first_shown_at_;
    bool paused_ = false;  // the game has been told it is in the background
    double frame_interval_ = 1.0 / 60.0;
    double last_present_ = 0;
    std::optional<Vec2> press_at_;  // where this frame's press landed, in surface pixels
    DrawList last_list_;            // the frame on screen, to skip frames that did not change
    bool has_frame_ = false;        // a frame has been shown
    // The window shows the rasteriser's last frame as it is (no overlays), shown_w_ x shown_h_.
    bool screen_current_ = false;
    int shown_w_ = 0, shown_h_ = 0;
    bool toast_shown_ = false;         // the frame on screen carries a toast
    Image frame_;                      // the rasterised frame with overlays, when there are any
    std::optional<PixelOrder> asked_;  // the order last asked of the rasteriser
    PixelOrder frame_order_ = PixelOrder::Rgba;  // the order its frames come in
    EventMapper events_;
    SdlAudio audio_;
    std::unique_ptr<TtfText> ttf_;  // only when our own text has no font
    std::FILE* log_file_ = nullptr;
    std::string toast_;
    double toast_until_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
