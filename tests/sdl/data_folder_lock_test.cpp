/*
 * Checks that one data folder serves one running game, using real processes and descriptors. The
 * test takes the FolderLock itself and starts the game's binary on the same folder, which must
 * refuse and leave the files unchanged. Further tests show the lock going away with its holder,
 * and the platform's open files being closed to any program it starts.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "art/assets.h"
#include "engine/files.h"
#include "platform/sdl/folder_lock.h"
#include "platform/sdl/sdl_platform.h"
#include "render/draw_list_raster.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every file in the folder with its bytes and change time: what "touching nothing" means.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // The change time in nanoseconds also gives away a file rewritten with the same bytes; "?"
        // stands for a file that could not be read.
        out[entry.path().filename().string()] =
            engine::ReadFile(entry.path().string()).value_or("?") + "@" +
            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    }
    return out;
}

TEST(DataFolderLock, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothing) {
    test::TempFolder dir;
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json"), "{\"Star\":37}"), "");
    engine::FolderLock first;
    ASSERT_EQ(first.Take(dir.path().string()), engine::FolderLock::Outcome::Held) << first.error();
    // Taken once the lock is held, so whatever taking it leaves in the folder belongs to the
    // picture before.
    const auto before = Snapshot(dir.path());

    // The error output goes beside the folder, since a file inside it would itself change the
    // snapshot.
    const fs::path err = dir.path().parent_path() / (dir.path().filename().string() + ".err");
    // The time limit ends a copy that wrongly goes on to run, so the test cannot hang on it;
    // without the display variables it is pointed at no desktop.
    const std::string command = "timeout -s KILL 20 env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                std::string(UNBROKEN_BINARY) + "' --mute --data-dir '" +
                                dir.path().string() + "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    fs::remove(err);
    // std::system gives back a wait status, so the exit code may be read only after a normal exit
    // is confirmed.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(text.str(), "unbroken: the game is already running with the data folder " +
                              dir.path().string() + "\n");
    EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(DataFolderLock, TheLockIsFreedWithItsHolder) {
    test::TempFolder dir;
    {
        engine::FolderLock lock;
        ASSERT_EQ(lock.Take(dir.path().string()), engine::FolderLock::Outcome::Held);
        // The second taker is refused even within the same process, so the lock belongs to the
        // FolderLock object and not to the process.
        engine::FolderLock second;
        EXPECT_EQ(second.Take(dir.path().string()), engine::FolderLock::Outcome::HeldElsewhere);
    }
    engine::FolderLock again;
    EXPECT_EQ(again.Take(dir.path().string()), engine::FolderLock::Outcome::Held);
    engine::FolderLock blocked;
    // A plain file can't serve as the folder, and that has its own outcome, apart from a lock held
    // by someone else.
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("plain"), "x"), "");
    EXPECT_EQ(blocked.Take(dir.file("plain")), engine::FolderLock::Outcome::Unavailable);
}

TEST(CloseOnExec, NoFileOfTheDataFolderIsInheritedByAStartedProgram) {
    test::TempFolder dir;
    engine::SdlOptions options;
    options.offscreen = true;
    options.mute = true;
    options.dataFolder = dir.path().string();
    auto raster = std::make_shared<engine::FrameRasterizer>();
    // The callback shares ownership of the rasterizer, which so lives as long as any copy of the
    // callback.
    options.rasterize = [raster](const engine::DrawList& list) -> const engine::Image& {
        return raster->Rasterize(list);
    };
    auto created = engine::SdlPlatform::Create(options);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::SdlPlatform>>(created));
    auto& platform = *std::get<std::unique_ptr<engine::SdlPlatform>>(created);
    // A written line makes sure the log is open before the descriptors are listed.
    platform.WriteLog("a line");
    engine::FolderLock lock;
    ASSERT_EQ(lock.Take(dir.path().string()), engine::FolderLock::Outcome::Held);
    int open_here = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(entry.path(), ec);
        // Searching from position 0 makes this a prefix test: only descriptors whose target path
        // begins with the data folder's are examined. A link that can't be read, such as one
        // closed meanwhile, is passed over.
        if (ec || target.string().rfind(dir.path().string(), 0) != 0) continue;
        ++open_here;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
    }
    // Without this count the loop would also pass if it had found no descriptor of the folder at
    // all.
    EXPECT_GE(open_here, 2) << "the log file and the lock";
}

}  // namespace
