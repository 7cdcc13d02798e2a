/*
 * Feeds hand-built SDL events to an EventMapper and checks what TakeFrame reports for the frame.
 * The small builders fill in the SDL_Event fields; the table test then replays lists of frames,
 * and the later tests send window and quit events, mostly through Take. A mapper carries state
 * from one frame to the next, such as who drives pointer 0 and whether the app is paused, so the
 * order of the frames in a case matters. Feed must come before the TakeFrame that is to report the
 * event.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/event_mapper.h"

namespace {

using engine::EventMapper;
using engine::PlatformEvents;
using engine::Vec2;

// Window points are doubled into drawable pixels, as on a high-DPI screen.
constexpr Vec2 kScale{2, 2};
// Finger positions are fractions of this size: x 0.25 of 400 gives 100 and y 0.5 of 800 gives 400.
// Mouse positions go through kScale instead, so (10, 20) becomes (20, 40).
constexpr Vec2 kDrawable{400, 800};

// SDL_Event is a union, so the fields must be written through the member that fits the type. Types
// other than SDL_MOUSEMOTION are filled in as left button events. A `which` of SDL_TOUCH_MOUSEID
// marks an event that SDL derived from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event Down(int x, int y) {
    return Mouse(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event Up(int x, int y) {
    return Mouse(SDL_MOUSEBUTTONUP, x, y);
}
SDL_Event Motion(int x, int y) {
    return Mouse(SDL_MOUSEMOTION, x, y);
}
// What SDL makes up from a touch.
SDL_Event FakeDown(int x, int y) {
    return Mouse(SDL_MOUSEBUTTONDOWN, x, y, SDL_TOUCH_MOUSEID);
}
SDL_Event FakeUp(int x, int y) {
    return Mouse(SDL_MOUSEBUTTONUP, x, y, SDL_TOUCH_MOUSEID);
}
SDL_Event FakeMotion(int x, int y) {
    return Mouse(SDL_MOUSEMOTION, x, y, SDL_TOUCH_MOUSEID);
}

// Takes x and y as fractions from 0 to 1, as SDL reports touches. The touch device is the same for
// all fingers here, so only the finger id tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event FDown(SDL_FingerID id, float x, float y) {
    return Finger(SDL_FINGERDOWN, id, x, y);
}
SDL_Event FMove(SDL_FingerID id, float x, float y) {
    return Finger(SDL_FINGERMOTION, id, x, y);
}
SDL_Event FUp(SDL_FingerID id, float x, float y) {
    return Finger(SDL_FINGERUP, id, x, y);
}

// A repeat stands for a key that is still held down; the table expects a repeated Escape to give
// no second back.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// Flipping changes only the direction field and leaves y as passed, so turning the sign is left to
// the mapper: Wheel(2, true) has to come out as -2.
SDL_Event Wheel(int y, bool flipped = false, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}
SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// What one TakeFrame should report. Without `at` the position is not checked, while `back` and
// `wheel` are compared in any case, so their defaults mean that neither may show up.
struct Expect {
    bool pressed, held, released;
    int fingers;
    std::optional<Vec2> at = std::nullopt;
    bool back = false;
    float wheel = 0;
};
// The events are all fed before a single TakeFrame; an empty list is a frame in which nothing
// happened.
struct Frame {
    std::vector<SDL_Event> events;
    Expect expect;
};
// The frames run in order on one mapper, so each one starts from the state the frame before it
// left behind.
struct Case {
    const char* name;
    std::vector<Frame> frames;
};

// Pointer 0 belongs to whichever of mouse or finger pressed first, and the others only add to the
// count. When finger 1 lifts while finger 2 is down, pointer 0 is released with one finger left,
// and finger 2 does not take over: its own lift later reports no release. A press and release
// within one frame are spread over two, so the game sees pressed and held first and released in
// the next frame.
TEST(EventMapper, PointerZeroAndFingerCount) {
    const Case cases[] = {
        {"mouse click and drag",
         {{{Down(10, 20)}, {true, true, false, 1, Vec2{20, 40}}},
          {{Motion(30, 40)}, {false, true, false, 1, Vec2{60, 80}}},
          {{Up(30, 40)}, {false, false, true, 0, Vec2{60, 80}}},
          {{}, {false, false, false, 0}}}},
        {"mouse hover moves the pointer without pressing",
         {{{Motion(5, 6)}, {false, false, false, 0, Vec2{10, 12}}}}},
        {"click inside one frame still gives a held frame",
         {{{Down(10, 10), Up(10, 10)}, {true, true, false, 1, Vec2{20, 20}}},
          {{}, {false, false, true, 0, Vec2{20, 20}}},
          {{}, {false, false, false, 0}}}},
        {"one finger",
         {{{FDown(1, 0.25f, 0.5f)}, {true, true, false, 1, Vec2{100, 400}}},
          {{FMove(1, 0.5f, 0.5f)}, {false, true, false, 1, Vec2{200, 400}}},
          {{FUp(1, 0.5f, 0.75f)}, {false, false, true, 0, Vec2{200, 600}}}}},
        {"second finger counts but the first drives pointer 0",
         {{{FDown(1, 0.25f, 0.25f)}, {true, true, false, 1, Vec2{100, 200}}},
          {{FDown(2, 0.75f, 0.75f)}, {false, true, false, 2, Vec2{100, 200}}},
          {{FMove(2, 0.5f, 0.5f)}, {false, true, false, 2, Vec2{100, 200}}},
          {{FUp(1, 0.25f, 0.25f)}, {false, false, true, 1, Vec2{100, 200}}},
          {{FUp(2, 0.5f, 0.5f)}, {false, false, false, 0}}}},
        {"touch-made mouse events are ignored",
         {{{FDown(1, 0.5f, 0.5f), FakeDown(3, 3)}, {true, true, false, 1, Vec2{200, 400}}},
          {{FakeMotion(9, 9)}, {false, true, false, 1, Vec2{200, 400}}},
          {{FUp(1, 0.5f, 0.5f), FakeUp(3, 3)}, {false, false, true, 0, Vec2{200, 400}}},
          {{FakeDown(3, 3), FakeUp(3, 3)}, {false, false, false, 0, Vec2{200, 400}}}}},
        {"mouse first, then a finger: mouse keeps pointer 0",
         {{{Down(10, 10)}, {true, true, false, 1, Vec2{20, 20}}},
          {{FDown(1, 0.9f, 0.9f)}, {false, true, false, 2, Vec2{20, 20}}},
          {{FMove(1, 0.1f, 0.1f), Motion(20, 20)}, {false, true, false, 2, Vec2{40, 40}}},
          {{Up(20, 20)}, {false, false, true, 1, Vec2{40, 40}}},
          {{FUp(1, 0.1f, 0.1f)}, {false, false, false, 0}}}},
        {"finger first, then the mouse: the finger keeps pointer 0",
         {{{FDown(1, 0.5f, 0.5f)}, {true, true, false, 1, Vec2{200, 400}}},
          {{Down(1, 1), Motion(2, 2)}, {false, true, false, 2, Vec2{200, 400}}},
          {{Up(2, 2)}, {false, true, false, 1, Vec2{200, 400}}},
          {{FUp(1, 0.5f, 0.5f)}, {false, false, true, 0, Vec2{200, 400}}}}},
        {"back keys and the wheel",
         {{{Key(SDLK_ESCAPE)}, {false, false, false, 0, std::nullopt, true}},
          {{Key(SDLK_ESCAPE, true)}, {false, false, false, 0, std::nullopt, false}},
          {{Key(SDLK_AC_BACK)}, {false, false, false, 0, std::nullopt, true}},
          {{Key(SDLK_a)}, {false, false, false, 0, std::nullopt, false}},
          {{Wheel(1), Wheel(2)}, {false, false, false, 0, std::nullopt, false, 3}},
          {{Wheel(2, true)}, {false, false, false, 0, std::nullopt, false, -2}},
          {{Wheel(2, false, SDL_TOUCH_MOUSEID)}, {false, false, false, 0, std::nullopt, false, 0}},
          {{}, {false, false, false, 0}}}},
    };
    for (const Case& c : cases) {
        // A new mapper for each case keeps a pointer or finger left down in one case out of the
        // next.
        EventMapper mapper;
        // Both sizes are set before the first event, as the expected positions are in drawable
        // pixels.
        mapper.SetScale(kScale);
        mapper.SetDrawableSize(kDrawable);
        int index = 0;
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(index++));
            // Feeding everything before the frame is taken lets events add up: Wheel(1) and
            // Wheel(2) give 3.
            for (const SDL_Event& e : f.events) mapper.Feed(e);
            PlatformEvents out;
            mapper.TakeFrame(out);
            EXPECT_EQ(out.input.pressed, f.expect.pressed);
            EXPECT_EQ(out.input.held, f.expect.held);
            EXPECT_EQ(out.input.released, f.expect.released);
            EXPECT_EQ(out.input.fingers, f.expect.fingers);
            EXPECT_EQ(out.input.back, f.expect.back);
            EXPECT_FLOAT_EQ(out.input.wheel, f.expect.wheel);
            if (f.expect.at) {
                EXPECT_FLOAT_EQ(out.input.position.x, f.expect.at->x);
                EXPECT_FLOAT_EQ(out.input.position.y, f.expect.at->y);
            }
            // The table holds no window or quit events, so pointer, key and wheel input must not
            // set these flags.
            EXPECT_FALSE(out.paused || out.resumed || out.quit);
        }
    }
}

struct Life {
    bool paused = false, resumed = false, quit = false;
};
// Runs one frame and keeps only the pause, resume and quit flags; the input part is dropped. The
// mapper comes by reference, so its state carries over to the next call.
Life Take(EventMapper& mapper, std::vector<SDL_Event> events) {
    for (auto& e : events) mapper.Feed(e);
    PlatformEvents out;
    mapper.TakeFrame(out);
    return {out.paused, out.resumed, out.quit};
}

// Losing focus and being minimised are two reasons for one pause. The first reason reports it, the
// second adds nothing, and resume is reported only when neither is left.
TEST(EventMapper, FocusAndMinimiseArePauseAndResumeOnce) {
    EventMapper mapper;
    Life l = Take(mapper, {Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(l.paused);
    EXPECT_FALSE(mapper.active());
    l = Take(mapper, {Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_FALSE(l.paused || l.resumed) << "already paused";
    l = Take(mapper, {Window(SDL_WINDOWEVENT_RESTORED)});
    // Restoring removes one reason, but the focus lost in the first step is still missing.
    EXPECT_FALSE(l.resumed) << "still without focus";
    l = Take(mapper, {Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(l.resumed);
    EXPECT_TRUE(mapper.active());
    // Gone and back inside one frame: nothing to tell.
    l = Take(mapper, {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(l.paused || l.resumed);
}

TEST(EventMapper, PointerHeldWhenTheWindowGoesAwayIsReleased) {
    EventMapper mapper;
    // The press gets a frame of its own, so the pointer is already held when the focus goes. No
    // mouse-up follows, so the release must come from the focus loss itself.
    Take(mapper, {Down(5, 5)});
    mapper.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    PlatformEvents out;
    // Taken directly because Take would throw away the input fields checked here.
    mapper.TakeFrame(out);
    EXPECT_TRUE(out.paused);
    EXPECT_TRUE(out.input.released);
    EXPECT_FALSE(out.input.held);
    EXPECT_EQ(out.input.fingers, 0);
}

TEST(EventMapper, ClosingQuitsOnce) {
    EventMapper mapper;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A window close and SDL_QUIT in the same frame make one quit. The flag in the frame's output
    // is gone in the next frame, while quitRequested still holds after the frame has been taken.
    EXPECT_TRUE(Take(mapper, {Window(SDL_WINDOWEVENT_CLOSE), quit}).quit);
    EXPECT_TRUE(mapper.quitRequested());
    EXPECT_FALSE(Take(mapper, {}).quit);
}

}  // namespace
