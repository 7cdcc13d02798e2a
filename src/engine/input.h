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

// Ends a frame of raw input: what lasts one frame clears, and a release held back so that a tap
// inside one frame still gives a held frame arrives now.
inline void EndInputFrame(InputState& input, bool& release_next_frame) {
    input.pressed = false;
    input.released = false;
    input.back = false;
    input.wheel = 0;
    if (release_next_frame) {
        release_next_frame = false;
        input.held = false;
        input.released = true;
    }
}

}  // namespace engine
