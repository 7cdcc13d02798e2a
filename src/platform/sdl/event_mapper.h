#pragma once

#include <SDL.h>

#include <vector>

#include "engine/platform.h"

namespace engine {

// Turns SDL events into one frame of PlatformEvents. Pointer 0 is whichever of the mouse or a
// finger went down first while nothing was down; further fingers only count. The mouse events
// SDL makes up from touches are ignored, so a tap is never seen twice. Pure: needs no window.
class EventMapper {
  public:
    // Drawable pixels per window point (high-DPI) and the drawable size, which touch
    // coordinates (0..1 of the window) are scaled to.
    void SetScale(Vec2 pixels_per_point) { scale_ = pixels_per_point; }
    void SetDrawableSize(Vec2 size) { drawable_ = size; }

    void Feed(const SDL_Event& event);
    // Fills `out` with everything since the last call; one-frame flags start over.
    void TakeFrame(PlatformEvents& out);

    // False while the window is unfocused or minimised: the game is told it is paused.
    bool active() const { return focused_ && !minimized_; }
    bool quitRequested() const { return quit_; }

  private:
    enum class Source { None, Mouse, Finger };
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID id;
    };

    void Press(Source source, Vec2 at, const Finger* finger = nullptr);
    void Release(Vec2 at);
    void ReleaseAll();
    bool IsPrimary(const Finger& f) const {
        return primary_ == Source::Finger && primary_finger_.touch == f.touch &&
               primary_finger_.id == f.id;
    }
    Vec2 FromWindow(float x, float y) const { return {x * scale_.x, y * scale_.y}; }
    Vec2 FromTouch(float x, float y) const { return {x * drawable_.x, y * drawable_.y}; }

    Vec2 scale_{1, 1};
    Vec2 drawable_{450, 800};

    InputState input_;
    bool release_next_frame_ = false;  // a press and release in one frame: release in the next
    Source primary_ = Source::None;
    Finger primary_finger_{};
    bool mouse_down_ = false;
    std::vector<Finger> fingers_;

    bool focused_ = true;
    bool minimized_ = false;
    bool told_active_ = true;  // what the game was last told
    bool quit_ = false;
    bool quit_told_ = false;
};

}  // namespace engine
