#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/files.h"
#include "game_session.h"
#include "state/gs.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int CountLogged(engine::HeadlessRunner& runner, const std::string& part) {
    int n = 0;
    for (const auto& line : runner.platform().logLines())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// A disk fault that arrives while the game runs, and what ends it.
struct Fault {
    const char* name;
    std::function<void(test::GameSession&)> apply;
    std::function<void(test::GameSession&)> heal;
    const char* reason;   // what the one log line gives as the cause
    bool oldSaveRemains;  // false when the fault takes the old file with it
};

// Plays on through a fault: the balance changes and is saved at a pause and a resume, a level is
// completed. Returns what went wrong, empty when the game behaved: it kept running, kept the old
// save, said why once, and stored everything at the first save after the fault ended.
std::string PlayThrough(test::GameSession& s, const Fault& fault) {
    std::string wrong;
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) wrong += what + "; ";
    };
    engine::HeadlessRunner& runner = s.Boot();
    for (int i = 0; i < 600 && runner.engine().sceneName() != "Dashboard"; ++i) runner.Frames(1);
    expect(GS::Inst && runner.engine().sceneName() == "Dashboard", "the game did not start");
    if (!wrong.empty()) return wrong;
    GS::Inst->starCount = 7;
    runner.Pause();
    runner.Resume();
    const std::optional<std::string> before = engine::ReadFile(s.prefsPath());
    expect(before.has_value(), "nothing saved before the fault");

    fault.apply(s);
    GS::Inst->starCount = 4;
    runner.Pause();
    runner.Resume();
    GS::Inst->_detail._levelList[0].starNumber = 2;
    GS::Inst->UnlockNextLevel(1);
    const long long frames = runner.platform().presentedFrames();
    runner.Advance(2);
    expect(runner.platform().presentedFrames() > frames + 60, "the game stopped running");
    expect(GS::Inst && GS::Inst->starCount == 4, "the balance in play was lost");
    if (fault.oldSaveRemains)
        expect(engine::ReadFile(s.prefsPath()) == before, "the old save changed");
    expect(CountLogged(runner, "preferences not saved") == 1,
           "not one line for the failed saves but " +
               std::to_string(CountLogged(runner, "preferences not saved")));
    expect(CountLogged(runner, fault.reason) == 1,
           std::string("no one line naming ") + fault.reason);

    fault.heal(s);
    runner.Pause();
    expect(CountLogged(runner, "preferences saved again") == 1, "the save after the fault failed");
    s.Kill();
    s.Boot().Frames(2);
    expect(GS::Inst && GS::Inst->starCount == 4, "the balance did not come back");
    expect(GS::Inst && GS::Inst->_detail._levelList[0].starNumber == 2 &&
               GS::Inst->_detail._levelList[1].isUnlock,
           "the completed level did not come back");
    return wrong;
}

TEST(DiskFaults, TheGamePlaysOnKeepsTheOldSaveAndSavesOnceItCan) {
    const Fault faults[] = {
        {"full disk (injected)",
         [](test::GameSession& s) { s.runner().platform().FailSavesWith(ENOSPC); },
         [](test::GameSession& s) { s.runner().platform().FailSavesWith(0); },
         "No space left on device", true},
        {"the folder vanishes", [](test::GameSession& s) { fs::remove_all(s.folder()); },
         [](test::GameSession& s) { fs::create_directories(s.folder()); },
         "No such file or directory", false},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        test::GameSession s;
        EXPECT_EQ(PlayThrough(s, fault), "");
    }
}

TEST(DiskFaults, AReadOnlyFolderFailsTheSavesUntilItIsWritableAgain) {
    // As an ordinary user, for whom the folder's mode binds.
    test::TempFolder parent("unbroken-readonly");
    const int code = test::RunAsOrdinaryUser(parent.path(), [] {
        const Fault fault{"read-only folder",
                          [](test::GameSession& s) { ::chmod(s.folder().c_str(), 0555); },
                          [](test::GameSession& s) { ::chmod(s.folder().c_str(), 0755); },
                          "Permission denied", true};
        test::GameSession s;
        const std::string wrong = PlayThrough(s, fault);
        if (!wrong.empty()) std::cerr << wrong << '\n';
        return wrong.empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// A small tmpfs of our own, filled up: a real full disk, where the machine lets us mount one.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes every free block, with a file that can be removed again.
    void Fill() {
        std::FILE* f = std::fopen((at_ / "filler").c_str(), "we");
        if (!f) return;
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    void Free() { fs::remove(at_ / "filler"); }

  private:
    fs::path at_;
    bool mounted_ = false;
};

TEST(DiskFaults, AFullTmpfsIsLivedThroughLikeTheInjectedOne) {
    test::GameSession s;
    SmallDisk small(s.folder());  // goes first, so the folder is unmounted before it is removed
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    const Fault fault{"full tmpfs", [&](test::GameSession&) { small.Fill(); },
                      [&](test::GameSession&) { small.Free(); }, "No space left on device", true};
    EXPECT_EQ(PlayThrough(s, fault), "");
}

TEST(DiskFaults, ADataFolderPathThatIsAFileIsLeftAloneAndTheGamePlaysOn) {
    test::TempFolder dir;
    const fs::path path = dir.path() / "data";
    ASSERT_EQ(engine::WriteFileAtomic(path.string(), "precious"), "");
    {
        test::GameRunner runner(path);
        runner.BootToFirstScene();
        ASSERT_TRUE(runner.HandedOver()) << "the game starts on defaults";
        GS::Inst->starCount = 6;
        runner.Pause();
        runner.Resume();
        GS::Inst->UnlockNextLevel(1);
        runner.Advance(1);
        EXPECT_EQ(runner.engine().sceneName(), "Dashboard");
        EXPECT_EQ(engine::ReadFile(path.string()), "precious");
        EXPECT_EQ(CountLogged(runner, "preferences not saved"), 1);
        EXPECT_EQ(CountLogged(runner, "prefs.json: Not a directory"), 1);

        fs::remove(path);
        fs::create_directories(path);
        runner.Pause();
        EXPECT_EQ(CountLogged(runner, "preferences saved again"), 1);
    }
    test::GameRunner again(path);
    again.BootToFirstScene();
    ASSERT_TRUE(GS::Inst);
    EXPECT_EQ(GS::Inst->starCount, 6);
    EXPECT_TRUE(GS::Inst->_detail._levelList[1].isUnlock);
}

}  // namespace
