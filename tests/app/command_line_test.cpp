/*
 * Checks how app::ParseCommandLine sorts an argument vector into a Command. Tables pair arguments
 * with the kind expected and with the path, size or argument list that goes with it. Misuse of a
 * known subcommand must give Kind::Usage and a non-empty error, while arguments that match no
 * subcommand form go on to the game unchanged.
 */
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
        // The wording of the error is left open; a usage result without one would leave the user
        // with no reason for the refusal.
        if (c.kind == Kind::Usage) {
            EXPECT_FALSE(cmd.error.empty());
        }
    }
}

TEST(CommandLine, IconTakesASizeInRangeAndAFile) {
    const auto icon = app::ParseCommandLine({"icon", "192", "out/icon-192.png"});
    EXPECT_EQ(icon.kind, Kind::Icon);
    EXPECT_EQ(icon.size, 192);
    EXPECT_EQ(icon.path, "out/icon-192.png");
    // 15 and 4097 are refused though 192 is taken, and the size must be a number as a whole:
    // "12px" may not be read as 12, nor an empty string as 0. A missing file and a second file are
    // refused too.
    const std::vector<std::vector<std::string>> bad = {{"icon"},
                                                       {"icon", "192"},
                                                       {"icon", "15", "a.png"},
                                                       {"icon", "4097", "a.png"},
                                                       {"icon", "-5", "a.png"},
                                                       {"icon", "12px", "a.png"},
                                                       {"icon", "", "a.png"},
                                                       {"icon", "192", "a.png", "b.png"}};
    for (const auto& args : bad) {
        const auto cmd = app::ParseCommandLine(args);
        EXPECT_EQ(cmd.kind, Kind::Usage) << testing::PrintToString(args);
        EXPECT_FALSE(cmd.error.empty()) << testing::PrintToString(args);
        // The usage text must be the icon one, not that of the levels commands.
        EXPECT_EQ(cmd.usage, app::IconUsage()) << testing::PrintToString(args);
    }
}

TEST(CommandLine, PassesGameArgumentsOnWhole) {
    // The empty list is a plain start of the game. `--help` with a word after it counts as game
    // arguments too, since it means help only when it stands alone.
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
