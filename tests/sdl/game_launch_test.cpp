#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Outcome {
    int code = -1;
    std::string err;
};

// Runs the real binary under `env` arguments, stopped after 20 s should it open anyway.
Outcome RunGameBinary(const std::string& env, const std::string& args) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("unbroken-launch-" + std::to_string(::getpid()) + ".err");
    const std::string command = "timeout 20 env " + env + " '" + std::string(UNBROKEN_BINARY) +
                                "' " + args + " >/dev/null 2>'" + file.string() + "'";
    const int status = std::system(command.c_str());
    Outcome out;
    if (WIFEXITED(status)) out.code = WEXITSTATUS(status);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    out.err = text.str();
    std::filesystem::remove(file);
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

}  // namespace
