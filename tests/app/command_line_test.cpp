#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using Kind = app::Command::Kind;

TEST(CommandLine, SortsArgumentsIntoCommands) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        std::string path;
    };
    const Case cases[] = {
        {{"--help"}, Kind::Help, ""},
        {{"-h"}, Kind::Help, ""},
        {{"--version"}, Kind::Version, ""},
        {{"levels", "export"}, Kind::LevelsExport, ""},
        {{"levels", "check"}, Kind::LevelsCheck, ""},
        {{"levels", "check", "my.json"}, Kind::LevelsCheck, "my.json"},
        {{"levels", "sheet", "out.png"}, Kind::LevelsSheet, "out.png"},
        {{"levels", "stats"}, Kind::LevelsStats, ""},
        {{"levels", "stats", "my.json"}, Kind::LevelsStats, "my.json"},
        {{"levels", "stats", "a", "b"}, Kind::Usage, ""},
        {{"levels"}, Kind::Usage, ""},
        {{"levels", "draw"}, Kind::Usage, ""},
        {{"levels", "export", "extra"}, Kind::Usage, ""},
        {{"levels", "sheet"}, Kind::Usage, ""},
        {{"levels", "check", "a", "b"}, Kind::Usage, ""},
    };
    for (const auto& c : cases) {
        const auto cmd = app::ParseCommandLine(c.args);
        EXPECT_EQ(cmd.kind, c.kind) << testing::PrintToString(c.args);
        EXPECT_EQ(cmd.path, c.path) << testing::PrintToString(c.args);
        if (c.kind == Kind::Usage) {
            EXPECT_FALSE(cmd.error.empty());
        }
    }
}

TEST(CommandLine, PassesGameArgumentsOnWhole) {
    const std::vector<std::vector<std::string>> games = {{},
                                                         {"play", "12"},
                                                         {"--data-dir", "/tmp/x", "--mute"},
                                                         {"--windowed", "450x800"},
                                                         {"--help", "extra"}};
    for (const auto& args : games) {
        const auto cmd = app::ParseCommandLine(args);
        EXPECT_EQ(cmd.kind, Kind::Game);
        EXPECT_EQ(cmd.args, args);
    }
}

}  // namespace
