/*
 * Checks how ParseGameOptions turns arguments into either a GameOptions or an error text, the two
 * sides of the variant it returns. One table lists accepted command lines with the values
 * expected, another lists rejected ones with the exact message. The second argument to the parser
 * is the number of levels, which sets the allowed range and appears in the messages.
 */
#include <gtest/gtest.h>

#include <variant>

#include "app/game_options.h"

namespace {

// The fields are filled in order, and those a row leaves out keep the defaults below, which are
// also what the parser must give when an option is absent.
struct OptionCase {
    std::vector<std::string> args;
    // Counts from 0 while the command line counts from 1, so "play 92" gives 91; -1 means that no
    // level was asked for.
    int level = -1;  // expected directLevel
    std::string dataDir;
    int width = 450, height = 800;
    bool mute = false;
    // 0 means that the option was not given, which is why 0 is refused as a value on the command
    // line.
    int quitAfter = 0;
};

TEST(GameOptions, AcceptedCommandLines) {
    // Options and the play command may come in any order, and a value may follow a space or an
    // equals sign. Leading zeros do not change the number, so "007" is level 7 and gives 6; the
    // size takes a small or a capital x.
    const OptionCase cases[] = {
        {{}, -1, "", 450, 800, false},
        {{"play", "1"}, 0},
        {{"play", "92"}, 91},
        {{"play", "007"}, 6},
        {{"--data-dir", "/tmp/a b"}, -1, "/tmp/a b"},
        {{"--data-dir=rel/dir"}, -1, "rel/dir"},
        {{"--windowed", "720x1280"}, -1, "", 720, 1280},
        {{"--windowed=300X500"}, -1, "", 300, 500},
        {{"--mute"}, -1, "", 450, 800, true},
        {{"--mute", "play", "46", "--data-dir", "d", "--windowed", "1x2"}, 45, "d", 1, 2, true},
        // A value that looks like a command is still the option's value.
        {{"--data-dir", "play"}, -1, "play"},
        {{"--quit-after-frames", "1"}, -1, "", 450, 800, false, 1},
        {{"play", "45", "--quit-after-frames=120"}, 44, "", 450, 800, false, 120},
    };
    for (const OptionCase& c : cases) {
        // Brackets around each argument show where it ends, so "/tmp/a b" can be seen to be one
        // argument.
        std::string joined;
        for (auto& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const auto parsed = app::ParseGameOptions(c.args, 92);
        // Must stop the test on failure, as the std::get below would throw on an error text. The
        // message part is evaluated only when the check fails, so its std::get then finds a
        // string.
        ASSERT_TRUE(std::holds_alternative<app::GameOptions>(parsed))
            << std::get<std::string>(parsed);
        const auto& o = std::get<app::GameOptions>(parsed);
        EXPECT_EQ(o.launch.directLevel, c.level);
        EXPECT_EQ(o.dataDir, c.dataDir);
        EXPECT_EQ(o.windowWidth, c.width);
        EXPECT_EQ(o.windowHeight, c.height);
        EXPECT_EQ(o.mute, c.mute);
        EXPECT_EQ(o.quitAfterFrames, c.quitAfter);
    }
}

TEST(GameOptions, RejectedCommandLinesSayWhatIsWrong) {
    // The whole argument must be a number in range: "4x" and " 4" are refused, not read as 4. The
    // twenty-digit level is too large for 64 bits and must give the same message as 93, not wrap
    // round to some valid level. An empty value after the equals sign counts as no value.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"play"}, "play needs a level number (1 to 92)"},
        {{"play", "0"}, "no level \"0\": choose a level from 1 to 92"},
        {{"play", "93"}, "no level \"93\": choose a level from 1 to 92"},
        {{"play", "-3"}, "no level \"-3\": choose a level from 1 to 92"},
        {{"play", "4x"}, "no level \"4x\": choose a level from 1 to 92"},
        {{"play", " 4"}, "no level \" 4\": choose a level from 1 to 92"},
        {{"play", "99999999999999999999"},
         "no level \"99999999999999999999\": choose a level from 1 to 92"},
        {{"play", "3", "play", "4"}, "play is given twice"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--windowed", "450"}, "--windowed wants a size like 450x800, not \"450\""},
        {{"--windowed", "0x800"}, "--windowed wants a size like 450x800, not \"0x800\""},
        {{"--windowed", "450x-8"}, "--windowed wants a size like 450x800, not \"450x-8\""},
        {{"--windowed", "99999x800"}, "--windowed wants a size like 450x800, not \"99999x800\""},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--data-directory", "x"}, "unknown option \"--data-directory\""},
        {{"--quit-after-frames", "0"},
         "--quit-after-frames wants a number of frames from 1, not \"0\""},
        {{"--quit-after-frames", "soon"},
         "--quit-after-frames wants a number of frames from 1, not \"soon\""},
        {{"--quit-after-frames"}, "--quit-after-frames needs a value"},
        {{"--quit-after-frames", "1", "--quit-after-frames", "2"},
         "--quit-after-frames is given twice"},
        {{"start"}, "unknown command \"start\""},
        {{"5"}, "unknown command \"5\""},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = app::ParseGameOptions(args, 92);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
        // Compared in full, so a change to the wording of a message in the parser needs the same
        // change here.
        EXPECT_EQ(std::get<std::string>(parsed), message);
    }
}

// With 10 levels the last valid number is 10 and 11 is refused, so the limit comes from the
// argument and is not fixed at 92.
TEST(GameOptions, LevelRangeFollowsTheCatalogueSize) {
    EXPECT_TRUE(
        std::holds_alternative<app::GameOptions>(app::ParseGameOptions({"play", "10"}, 10)));
    EXPECT_TRUE(std::holds_alternative<std::string>(app::ParseGameOptions({"play", "11"}, 10)));
}

}  // namespace
