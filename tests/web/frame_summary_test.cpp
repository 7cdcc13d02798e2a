#include "platform/web/frame_summary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using engine::DrawCommand;

// The browser tests find what to tap from this summary, so each kind must say where it drew.
TEST(FrameSummary, SaysWhoDrewWhatAndWhere) {
    engine::DrawList list;
    list.width = 1170;
    list.height = 2532;
    auto named = [](DrawCommand c, const char* source) {
        c.source = source;
        return c;
    };
    list.commands.push_back(named(DrawCommand::Disc({100, 200}, 30, {1, 1, 1, 1}), "00"));
    list.commands.push_back(
        named(DrawCommand::Text("Level 1", {10, 20, 300, 60}, 40, {1, 1, 1, 1}), "LevelText"));
    list.commands.push_back(
        named(DrawCommand::Line({{5, 6}, {50, 60}, {70, 80}}, 4, {1, 1, 1, 1}), "PathLine"));
    list.commands.push_back(named(
        DrawCommand::Image(std::make_shared<engine::Image>(2, 2), {400, 500, 120, 90}), "Cell"));
    list.commands.push_back(named(DrawCommand::Text("\xff broken", {0, 0, 1, 1}, 10, {}), "Bad"));

    const auto json = nlohmann::json::parse(engine::FrameSummary("Play", list));
    EXPECT_EQ(json["scene"], "Play");
    EXPECT_EQ(json["width"], 1170);
    EXPECT_EQ(json["height"], 2532);
    const auto& c = json["commands"];
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0]["source"], "00");
    EXPECT_EQ(c[0]["kind"], "disc");
    EXPECT_EQ(c[0]["x"], 70);  // the disc's box: centre less radius, twice the radius wide
    EXPECT_EQ(c[0]["y"], 170);
    EXPECT_EQ(c[0]["w"], 60);
    EXPECT_EQ(c[1]["kind"], "text");
    EXPECT_EQ(c[1]["text"], "Level 1");
    EXPECT_EQ(c[1]["h"], 60);
    EXPECT_EQ(c[2]["kind"], "polyline");
    EXPECT_EQ(c[2]["points"], 3);
    EXPECT_EQ(c[2]["x"], 5);  // where the stroke starts
    EXPECT_EQ(c[3]["kind"], "image");
    EXPECT_EQ(c[3]["x"], 400);
    EXPECT_EQ(c[3]["w"], 120);
    // Text that is not UTF-8 is replaced, never a failure to summarise.
    EXPECT_NE(c[4]["text"].get<std::string>().find("broken"), std::string::npos);
}

}  // namespace
