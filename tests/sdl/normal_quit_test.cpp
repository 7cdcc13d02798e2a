/*
 * Starts the game on a virtual X display, ends it with SIGTERM and checks that it quits as a
 * normal run would: exit code 0, no leak report and the preferences saved. Spawn starts both the
 * display server and the game, with their error output going to files that the test reads. The
 * server must be up before the game starts and is stopped only after the game has ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Returns the child's process id, and the caller must wait for it. If the program cannot be
// started, the child ends with code 127.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // execvp wants an array of pointers closed by a null. The pointers refer to the strings in
        // `args`, which stay alive until the new program takes over.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen(out.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

bool Contains(const std::string& path, const std::string& part) {
    return engine::ReadFile(path).value_or("").find(part) != std::string::npos;
}

TEST(NormalQuit, TheSanitizerBuildQuitsWithExitCodeZero) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb here";
    test::TempFolder dir;
    // Gives a display number from 200 to 699, so that test runs side by side seldom meet: process
    // id 1234 gives 200 + 234 = 434.
    const std::string display = ":" + std::to_string(200 + ::getpid() % 500);
    const pid_t server = Spawn({"Xvfb", display, "-screen", "0", "800x1000x24", "-nolisten", "tcp"},
                               dir.file("xvfb.err"));
    // Gives the server time to open the display before a client connects.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::setenv("DISPLAY", display.c_str(), 1);
    // The child copies the environment as it is at the fork, so DISPLAY has to be set before this
    // call and can be removed right after it.
    const pid_t game =
        Spawn({UNBROKEN_BINARY, "--mute", "--data-dir", dir.file("data")}, dir.file("game.err"));
    ::unsetenv("DISPLAY");
    // Wait until the splash has signed the player in, so the quit comes from a running game.
    for (int i = 0; i < 300 && !Contains(dir.file("game.err"), "Authenticate"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(game, SIGTERM);  // the desktop's way of closing the window: a normal quit
    int status = 0;
    ::waitpid(game, &status, 0);
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    const std::string err = engine::ReadFile(dir.file("game.err")).value_or("");
    // A game killed by the signal would not count as exited, so this tells a handled SIGTERM from
    // a sudden end.
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "prefs.json")) << "the quit saved";
}

}  // namespace
