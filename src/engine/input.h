#pragma once

#include "engine/math.h"

namespace engine {

// What the player did in one frame. Pointer 0 is the mouse, or the first finger on a touch screen.
struct InputState {
    bool pressed = false;   // went down this frame
    bool held = false;      // is down (also in the frame it went down)
    bool released = false;  // went up this frame
    Vec2 position;          // screen pixels, origin top left
    int fingers = 0;        // touch points down (a held mouse counts as one)
    bool back = false;      // back key went down this frame
    float wheel = 0;        // scroll wheel steps this frame, positive away from the player
};

}  // namespace engine
