/*
 * Checks that SameFrame reports two draw lists as equal only when they would draw the same. Frame
 * builds a small reference list with a line and a text. The test applies one change at a time to a
 * new copy and expects a difference, then changes only a command's source name and expects none.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/frame_compare.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;

// Builds a new list on each call, so equality has to come from the contents, and a change made to
// one list cannot leak into the next case.
DrawList Frame() {
    DrawList list;
    list.width = 100;
    list.height = 200;
    DrawCommand line = DrawCommand::Line({{1, 2}, {3, 4}}, 1, {1, 1, 1, 1});
    line.source = "pathLine";
    list.commands.push_back(line);
    list.commands.push_back(DrawCommand::Text("00:03", {0, 0, 50, 20}, 16, {1, 1, 1, 1}));
    return list;
}

TEST(FrameCompare, AnyChangeThatDrawsDiffersAndNamesDoNot) {
    EXPECT_TRUE(engine::SameFrame(Frame(), Frame()));
    // The lambdas rely on the order in Frame: command 0 is the line and command 1 is the text.
    const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
        {"size", [](DrawList& l) { l.height = 201; }},
        {"clear", [](DrawList& l) { l.clear.b = 0.5f; }},
        {"background", [](DrawList& l) { l.background = std::make_shared<engine::Image>(1, 1); }},
        {"one more command", [](DrawList& l) { l.commands.push_back({}); }},
        {"stroke moved", [](DrawList& l) { l.commands[0].points[1].x = 3.5f; }},
        {"stroke grew",
         [](DrawList& l) {
             // The first two points stay equal and only the count grows, so comparing just the
             // points both lists share would miss this.
             l.commands[0].points.push_back({5, 6});
         }},
        {"glow", [](DrawList& l) { l.commands[0].glow = 2; }},
        {"colour alpha", [](DrawList& l) { l.commands[0].color.a = 0.5f; }},
        {"clock text", [](DrawList& l) { l.commands[1].text = "00:04"; }},
        {"text rect", [](DrawList& l) { l.commands[1].rect.y = 1; }},
        {"bold", [](DrawList& l) { l.commands[1].bold = true; }},
        {"kind", [](DrawList& l) { l.commands[1].kind = DrawCommand::Kind::RoundRect; }},
        {"rotation", [](DrawList& l) { l.commands[1].rotation = 10; }},
    };
    for (const auto& [name, change] : changes) {
        DrawList other = Frame();
        change(other);
        EXPECT_FALSE(engine::SameFrame(Frame(), other)) << name;
    }
    DrawList renamed = Frame();
    renamed.commands[0].source = "followline";
    EXPECT_TRUE(engine::SameFrame(Frame(), renamed));
}

}  // namespace
