/*
 * Collects SDL events into one pending input state and hands it over once per frame. Feed updates
 * that state and the window flags, while Press and Release decide which mouse or finger owns
 * pointer 0. TakeFrame copies the state out, reports changes of activity and quitting, then
 * prepares the state for the next frame. All events of a frame must be fed before TakeFrame is
 * called.
 */
#include "platform/sdl/event_mapper.h"

#include <algorithm>

namespace engine {

void EventMapper::Press(Source source, Vec2 at, const Finger* finger) {
    if (primary_ != Source::None) return;  // a second pointer only adds to the finger count
    // Ownership lasts until Release. If the first of two fingers lifts, the second does not take
    // over; a new press is needed.
    primary_ = source;
    if (finger) primary_finger_ = *finger;
    input_.pressed = true;
    input_.held = true;
    input_.position = at;
}

void EventMapper::Release(Vec2 at) {
    // Freed even when the release is reported a frame late, so a later press can claim pointer 0.
    primary_ = Source::None;
    input_.position = at;
    if (input_.pressed) {
        // Down and up inside one frame: the game still sees one held frame, then the release.
        release_next_frame_ = true;
        return;
    }
    input_.held = false;
    input_.released = true;
}

// Ends the hold at the last known position, since no event supplies one, and forgets pointers that
// are still down. Their later up events then find no match and are ignored.
void EventMapper::ReleaseAll() {
    if (primary_ != Source::None) Release(input_.position);
    mouse_down_ = false;
    fingers_.clear();
}

void EventMapper::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A repeated down without an up must not press again.
            if (mouse_down_) break;
            mouse_down_ = true;
            Press(Source::Mouse,
                  FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouse_down_) break;
            mouse_down_ = false;
            // The mouse may be down only as an extra pointer beside a finger; letting it go then
            // lowers the count and releases nothing.
            if (primary_ == Source::Mouse)
                Release(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The hovering mouse also moves pointer 0, as on any desktop; a finger that holds
            // pointer 0 keeps it.
            if (primary_ == Source::Mouse || primary_ == Source::None)
                input_.position =
                    FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float steps = static_cast<float>(e.wheel.y);
            // Adds up over the frame: two notches up and one down leave 1. A flipped wheel reports
            // its sign reversed, so it is turned back.
            input_.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
            break;
        }
        case SDL_FINGERDOWN: {
            const Finger f{e.tfinger.touchId, e.tfinger.fingerId};
            const bool known = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& g) {
                return g.touch == f.touch && g.id == f.id;
            });
            if (known) break;
            // Listed before Press, which may ignore it: a finger that does not own pointer 0 still
            // counts.
            fingers_.push_back(f);
            Press(Source::Finger, FromTouch(e.tfinger.x, e.tfinger.y), &f);
            break;
        }
        case SDL_FINGERMOTION: {
            const Finger f{e.tfinger.touchId, e.tfinger.fingerId};
            // Other fingers may move freely without shifting the pointer.
            if (IsPrimary(f)) input_.position = FromTouch(e.tfinger.x, e.tfinger.y);
            break;
        }
        case SDL_FINGERUP: {
            const Finger f{e.tfinger.touchId, e.tfinger.fingerId};
            const auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& g) {
                return g.touch == f.touch && g.id == f.id;
            });
            // Unknown after ReleaseAll, for example, when the finger was lifted only after the
            // window lost focus.
            if (it == fingers_.end()) break;
            fingers_.erase(it);
            if (IsPrimary(f)) Release(FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_KEYDOWN:
            // Holding the key down gives one back, not one per repeat.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input_.back = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            // A pointer held while the window goes away would never see its release.
            if (!active()) ReleaseAll();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized_ = true;
            ReleaseAll();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = false;
            // active() needs both flags, so focus is restored here too, without waiting for a
            // focus event.
            focused_ = true;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        default:
            break;
    }
}

void EventMapper::TakeFrame(PlatformEvents& out) {
    // The count is taken at the end of the frame: two fingers and the mouse make 3.
    input_.fingers = static_cast<int>(fingers_.size()) + (mouse_down_ ? 1 : 0);
    // A tap that began and ended before this frame still counts one finger in its held frame.
    if (input_.held && input_.fingers == 0) input_.fingers = 1;
    out.input = input_;
    out.paused = out.resumed = out.quit = false;
    // Compares with what was last told, so focus lost and regained between two calls reports
    // neither a pause nor a resume.
    if (active() != told_active_) {
        told_active_ = active();
        (told_active_ ? out.resumed : out.paused) = true;
    }
    // quit_ stays set for quitRequested(), while the game hears of it in one frame only.
    if (quit_ && !quit_told_) {
        quit_told_ = true;
        out.quit = true;
    }

    // Must follow the copy into out, as it changes input_ for the next frame.
    EndInputFrame(input_, release_next_frame_);
}

}  // namespace engine
