/*
 * Plays scripted page events into a PointerMapper and compares the input state it hands out for
 * each frame. A case is a list of frames: the events of a frame are all fed first, then TakeFrame
 * is called once and its result is checked. What is held, counted or paused carries over from one
 * frame to the next within a case, so the frames of a case can't be reordered or taken alone.
 */
#include "platform/web/pointer_mapper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::PageEvent;
using engine::PlatformEvents;
using engine::PointerMapper;
using engine::Vec2;
using Kind = PageEvent::Kind;

PageEvent Down(int id, float x, float y) {
    return {Kind::Down, id, {x, y}};
}
PageEvent Move(int id, float x, float y) {
    return {Kind::Move, id, {x, y}};
}
PageEvent Up(int id, float x, float y) {
    return {Kind::Up, id, {x, y}};
}
// The position is a dummy. The case with a cancelled finger expects the release at (20, 30), where
// the last move left it, so the mapper must not use these zeros.
PageEvent Cancel(int id) {
    return {Kind::Cancel, id, {0, 0}};
}
PageEvent Of(Kind kind) {
    return {kind, 0, {0, 0}};
}
PageEvent Wheel(float steps) {
    PageEvent e = Of(Kind::Wheel);
    e.wheel = steps;
    return e;
}

// What one frame must report. The fields with defaults are still compared, so a row that leaves
// them out demands no back, no wheel, no pause and no resume; only a missing position goes
// unchecked.
struct Expect {
    bool pressed, held, released;
    // A finger still counts in the frame in which its up event arrives: the drag ends with
    // released and 1, and the next frame reads 0. After a tap inside one frame the release comes a
    // frame later, when the count is already 0.
    int fingers;
    std::optional<Vec2> at = std::nullopt;
    bool back = false;
    float wheel = 0;
    bool paused = false;
    bool resumed = false;
};
// The events that arrive between two calls of TakeFrame. An empty list is still a frame, and it
// shows what ends by itself, such as the delayed release of a tap.
struct Frame {
    std::vector<PageEvent> events;
    Expect expect;
};
struct Case {
    const char* name;
    std::vector<Frame> frames;
};

// The pointer belongs to the first finger down. When that finger lifts while a second stays, the
// second is counted but neither presses nor holds, and a new press needs a new touch. While the
// page is hidden a down is ignored and a second hide does not pause again. Hide and show within
// one frame cancel out, and wheel steps within one frame add up: 1 and 0.5 give 1.5.
TEST(PointerMapper, FingersAndTheMouseBecomePointerZero) {
    const Case cases[] = {
        {"one finger drag",
         {{{Down(7, 10, 20)}, {true, true, false, 1, Vec2{10, 20}}},
          {{Move(7, 30, 40), Move(7, 35, 45)}, {false, true, false, 1, Vec2{35, 45}}},
          {{Up(7, 36, 46)}, {false, false, true, 1, Vec2{36, 46}}},
          {{}, {false, false, false, 0}}}},
        {"a tap inside one frame still gives a held frame, then the release",
         {{{Down(1, 5, 5), Up(1, 5, 5)}, {true, true, false, 1, Vec2{5, 5}}},
          {{}, {false, false, true, 0, Vec2{5, 5}}},
          {{}, {false, false, false, 0}}}},
        {"a hovering mouse moves pointer 0 without pressing",
         {{{Move(1, 4, 8)}, {false, false, false, 0, Vec2{4, 8}}}}},
        {"a second finger counts but never moves the stroke",
         {{{Down(1, 10, 10)}, {true, true, false, 1, Vec2{10, 10}}},
          {{Down(2, 90, 90)}, {false, true, false, 2, Vec2{10, 10}}},
          {{Move(2, 50, 50)}, {false, true, false, 2, Vec2{10, 10}}},
          {{Up(1, 12, 12)}, {false, false, true, 2, Vec2{12, 12}}},
          {{Move(2, 60, 60)}, {false, false, false, 1}},
          {{Up(2, 60, 60)}, {false, false, false, 1}},
          {{}, {false, false, false, 0}}}},
        {"two fingers down together read as two in their first frame",
         {{{Down(1, 10, 10), Down(2, 70, 10)}, {true, true, false, 2, Vec2{10, 10}}}}},
        {"two fingers lifted together still read as two",
         {{{Down(1, 10, 10), Down(2, 70, 10)}, {true, true, false, 2}},
          {{Up(1, 10, 10), Up(2, 70, 10)}, {false, false, true, 2}},
          {{}, {false, false, false, 0}}}},
        {"a cancelled finger ends as a release where it was last seen",
         {{{Down(3, 10, 10)}, {true, true, false, 1}},
          {{Move(3, 20, 30)}, {false, true, false, 1, Vec2{20, 30}}},
          {{Cancel(3)}, {false, false, true, 1, Vec2{20, 30}}},
          {{}, {false, false, false, 0}}}},
        {"an up for a pointer never down is ignored, a repeated down too",
         {{{Up(9, 1, 1)}, {false, false, false, 0}},
          {{Down(4, 2, 2), Down(4, 3, 3)}, {true, true, false, 1, Vec2{2, 2}}}}},
        {"after the first finger lifts, a new touch is pointer 0 again",
         {{{Down(1, 10, 10)}, {true, true, false, 1}},
          {{Up(1, 10, 10)}, {false, false, true, 1}},
          {{Down(2, 40, 40)}, {true, true, false, 1, Vec2{40, 40}}}}},
        {"back and the wheel last one frame",
         {{{Of(Kind::Back), Wheel(1), Wheel(0.5f)},
           {false, false, false, 0, std::nullopt, true, 1.5f}},
          {{}, {false, false, false, 0}}}},
        {"hiding the page releases a held finger and pauses once; showing resumes",
         {{{Down(1, 10, 10)}, {true, true, false, 1}},
          {{Of(Kind::Hidden)}, {false, false, true, 1, Vec2{10, 10}, false, 0, true}},
          {{Down(2, 5, 5)}, {false, false, false, 0}},
          {{Of(Kind::Hidden)}, {false, false, false, 0}},
          {{Of(Kind::Visible)}, {false, false, false, 0, std::nullopt, false, 0, false, true}},
          {{Down(3, 6, 6)}, {true, true, false, 1, Vec2{6, 6}}}}},
        {"hidden and shown again between two frames is no pause",
         {{{Of(Kind::Hidden), Of(Kind::Visible)}, {false, false, false, 0}}}},
    };
    for (const Case& c : cases) {
        // A new mapper for each case, since the cases reuse pointer ids and some end with a finger
        // still down.
        PointerMapper mapper;
        int index = 0;
        for (const Frame& f : c.frames) {
            // Names the case and the frame, counted from 0, in any failure below. The index moves
            // on here, once per frame.
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(index++));
            for (const PageEvent& e : f.events) mapper.Feed(e);
            // Starts from defaults each frame, so a flag seen here was set by this TakeFrame and
            // is not left from the last one.
            PlatformEvents out;
            mapper.TakeFrame(out);
            EXPECT_EQ(out.input.pressed, f.expect.pressed);
            EXPECT_EQ(out.input.held, f.expect.held);
            EXPECT_EQ(out.input.released, f.expect.released);
            EXPECT_EQ(out.input.fingers, f.expect.fingers);
            EXPECT_EQ(out.input.back, f.expect.back);
            EXPECT_FLOAT_EQ(out.input.wheel, f.expect.wheel);
            // Rows without a position skip this check, for instance where only the finger count
            // matters.
            if (f.expect.at) {
                EXPECT_FLOAT_EQ(out.input.position.x, f.expect.at->x);
                EXPECT_FLOAT_EQ(out.input.position.y, f.expect.at->y);
            }
            EXPECT_EQ(out.paused, f.expect.paused);
            EXPECT_EQ(out.resumed, f.expect.resumed);
            // No row feeds anything that should quit, so this holds for every frame.
            EXPECT_FALSE(out.quit);
        }
    }
}

}  // namespace
