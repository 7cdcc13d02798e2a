/*
 * Runs the real game binary through the shell and checks its exit code and what it prints.
 * RunGameBinary builds the command, waits for it to end and returns the code with both output
 * streams; the tests differ in the environment and arguments they pass. Those that give a data
 * folder remove it once the binary has ended.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Outcome {
    // Stays -1 when the command did not exit normally, which matches none of the expected codes.
    int code = -1;
    std::string err;
    std::string out;
};

// Runs the real binary under `env` arguments, stopped after 20 s should it open anyway.
Outcome RunGameBinary(const std::string& env, const std::string& args) {
    // The process id in the name keeps test processes that run at the same time from sharing
    // output files.
    const auto base =
        std::filesystem::temp_directory_path() / ("unbroken-launch-" + std::to_string(::getpid()));
    const std::string err_file = base.string() + ".err", out_file = base.string() + ".out";
    // `env` takes its settings ahead of the program, so "-u NAME" unsets a variable and
    // "NAME=value" sets one. The binary's path is quoted here but `args` is not, so callers quote
    // their own paths. If the time runs out, `timeout` exits with 124, which fails the checks for
    // 0, 1 and 2.
    const std::string command = "timeout 20 env " + env + " '" + std::string(UNBROKEN_BINARY) +
                                "' " + args + " >'" + out_file + "' 2>'" + err_file + "'";
    const int status = std::system(command.c_str());
    Outcome out;
    // std::system returns a wait status, not the exit code, so the code has to be unpacked first.
    if (WIFEXITED(status)) out.code = WEXITSTATUS(status);
    // Reads a whole output file and deletes it, so each file can be read only once.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(path);
        return text.str();
    };
    out.err = slurp(err_file);
    out.out = slurp(out_file);
    return out;
}

TEST(GameLaunch, BadArgumentsExitTwoWithTheReason) {
    const Outcome out = RunGameBinary("", "play 200");
    EXPECT_EQ(out.code, 2);
    EXPECT_NE(out.err.find("no level \"200\": choose a level from 1 to 92"), std::string::npos)
        << out.err;
}

TEST(GameLaunch, NoDisplayIsOneClearLineAndAFailure) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("unbroken-nodisplay-" + std::to_string(::getpid()));
    // Asks for the X11 driver by name while no display is set, so there is nothing to connect to.
    const Outcome out = RunGameBinary("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                                      "--mute --data-dir '" + data.string() + "'");
    std::filesystem::remove_all(data);
    EXPECT_EQ(out.code, 1);
    EXPECT_NE(out.err.find("unbroken: cannot open a window: no display available"),
              std::string::npos)
        << out.err;
}

TEST(GameLaunch, NoDisplayAndNoDriverChoiceStillFails) {
    // SDL would otherwise settle for a driver that shows nothing and run invisibly.
    const auto data = std::filesystem::temp_directory_path() /
                      ("unbroken-nodisplay2-" + std::to_string(::getpid()));
    const Outcome out = RunGameBinary("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                      "--mute --data-dir '" + data.string() + "'");
    std::filesystem::remove_all(data);
    EXPECT_EQ(out.code, 1);
    EXPECT_NE(out.err.find("no display available"), std::string::npos) << out.err;
}

TEST(GameLaunch, QuitsAfterTheFramesAskedForAndSaysWhenTheFirstWasShown) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("unbroken-quitafter-" + std::to_string(::getpid()));
    const Outcome out = RunGameBinary(
        "SDL_VIDEODRIVER=dummy", "--mute --quit-after-frames 3 --data-dir '" + data.string() + "'");
    std::filesystem::remove_all(data);
    // Exit code 0 shows that the game stopped by itself, as a run cut off by the time limit would
    // give 124.
    EXPECT_EQ(out.code, 0) << out.err;
    double at = 0;
    // sscanf returns 1 only if the output starts with these words and a number follows.
    ASSERT_EQ(std::sscanf(out.out.c_str(), "first frame at %lf", &at), 1) << out.out;
    EXPECT_GT(at, 0);
    // One line, however many frames ran.
    EXPECT_EQ(out.out.find("first frame", 1), std::string::npos) << out.out;
}

}  // namespace
