#pragma once

#include <vector>

#include "engine/platform.h"

namespace engine {

// One thing the page reported between two frames, in canvas pixels.
struct PageEvent {
    enum class Kind { Down, Move, Up, Cancel, Back, Hidden, Visible, Wheel };
    Kind kind = Kind::Move;
    int pointer = 0;  // the browser's pointer id
    Vec2 at;
    float wheel = 0;  // steps, positive away from the player
};

// Turns the page's pointer events into frames of PlatformEvents. Pointer 0 is whichever mouse
// button or finger went down while nothing was down; further fingers only count, so a second
// finger never moves the stroke. A frame counts the fingers lifted in it as well, as a phone's
// touch list does, so two fingers lifted together still read as two. A cancelled pointer (the
// browser took the gesture) ends as a release where it was last seen. Pure: needs no browser.
class PointerMapper {
  public:
    void Feed(const PageEvent& event);
    // Fills `out` with everything since the last call; one-frame flags start over.
    void TakeFrame(PlatformEvents& out);
    bool visible() const { return visible_; }

  private:
    void Release(Vec2 at);

    InputState input_;
    bool release_next_frame_ = false;  // a press and release in one frame: release in the next
    bool has_primary_ = false;
    int primary_ = 0;
    std::vector<int> down_;
    int lifted_ = 0;  // pointers that went up since the last frame
    bool visible_ = true;
    bool told_visible_ = true;
};

}  // namespace engine
