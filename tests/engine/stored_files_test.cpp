/*
 * Exercises the reading, atomic writing, cleaning up and setting aside of stored files, each test
 * in a temporary folder of its own. WriteFileAtomic answers with an empty string on success and
 * with the reason otherwise. Its optional hook is called as the write proceeds and steers it: 0
 * lets it go on, an errno value makes it fail, and kStopLikeACrash abandons it with the temporary
 * file left in place. The tests use that hook to reach states that are hard to time from outside.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/files.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;

TEST(StoredFiles, ReadTellsMissingFromUnreadable) {
    test::TempFolder dir;
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("plain"), "text"), "");
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("empty"), ""), "");
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    // Twice the 1000-byte limit passed to the reads below.
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("big"), std::string(2000, 'x')), "");
    struct Case {
        std::string path;
        FileRead::Kind kind;
        const char* error;  // part of the reason, when unreadable
    };
    // A path that goes on below a plain file counts as missing, just like an absent name, while
    // something that exists but cannot be read as a file must give a reason.
    const Case cases[] = {
        {dir.file("plain"), FileRead::Kind::Read, ""},
        {dir.file("empty"), FileRead::Kind::Read, ""},
        {dir.file("absent"), FileRead::Kind::Missing, ""},
        {dir.file("plain") + "/below", FileRead::Kind::Missing, ""},
        {dir.file("folder"), FileRead::Kind::Unreadable, "not a regular file"},
        // A pipe with no writer would block a plain read for ever.
        {dir.file("pipe"), FileRead::Kind::Unreadable, "not a regular file"},
        {"/dev/zero", FileRead::Kind::Unreadable, "not a regular file"},
        {dir.file("big"), FileRead::Kind::Unreadable, "larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileRead read = engine::ReadStoredFile(c.path, 1000);
        EXPECT_EQ(read.kind, c.kind) << read.error;
        // Searching for an empty string matches at position 0, so rows without an expected reason
        // check the kind alone.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
    EXPECT_EQ(engine::ReadStoredFile(dir.file("plain"), 1000).text, "text");
}

TEST(StoredFiles, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    test::TempFolder dir;
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json"), "{\"Star\":37}"), "");
    ASSERT_EQ(::chmod(dir.file("prefs.json").c_str(), 0), 0);
    // Root reads files whatever their mode bits say, so the check has to run as an ordinary user.
    // The lambda reports 0 for the expected result and 1 for anything else.
    const int code = test::RunAsOrdinaryUser(dir.path(), [&] {
        const FileRead read = engine::ReadStoredFile(dir.file("prefs.json"));
        return read.kind == FileRead::Kind::Unreadable &&
                       read.error.find("Permission denied") != std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST(StoredFiles, TwoWritersOfOneFileNeverTearIt) {
    // Another copy of the game saves while this one is half-way through its own save.
    test::TempFolder dir;
    const std::string path = dir.file("prefs.json");
    // Different letters and lengths make a mixture visible: a torn file would hold both letters or
    // have a wrong size.
    const std::string mine(5000, 'a'), theirs(3000, 'b');
    bool interleaved = false;
    const std::string err =
        engine::WriteFileAtomic(path, mine, [&](engine::WriteStep step, size_t written) {
            // The second save starts and finishes once 1000 of the 5000 bytes are written. The
            // outer save is completed last, so its content is what remains. The flag keeps this to
            // one nested save.
            if (step == engine::WriteStep::Wrote && written >= 1000 && !interleaved) {
                interleaved = true;
                EXPECT_EQ(engine::WriteFileAtomic(path, theirs), "");
            }
            return 0;
        });
    EXPECT_EQ(err, "");
    // Without this, a writer that never reported such a step would pass without the two saves
    // having overlapped.
    ASSERT_TRUE(interleaved);
    EXPECT_EQ(engine::ReadFile(path), mine);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "nothing left behind";
}

TEST(StoredFiles, APlantedLinkIsNeverWrittenThrough) {
    test::TempFolder dir;
    const std::string victim = dir.file("victim");
    ASSERT_EQ(engine::WriteFileAtomic(victim, "precious"), "");
    const std::string path = dir.file("prefs.json");
    // Both names look like temporary files of prefs.json. A writer that opened one of them and
    // followed the link would overwrite the victim.
    for (const std::string name : {"prefs.json.tmp", "prefs.json.tmp-1-00000000"})
        ASSERT_EQ(::symlink(victim.c_str(), dir.file(name).c_str()), 0);
    ASSERT_EQ(engine::WriteFileAtomic(path, "{}"), "");
    EXPECT_EQ(engine::ReadFile(victim), "precious");
    EXPECT_EQ(engine::ReadFile(path), "{}");
}

TEST(StoredFiles, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    test::TempFolder dir;
    const std::string victim = dir.file("victim");
    ASSERT_EQ(engine::WriteFileAtomic(victim, "precious"), "");
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json"), "{}"), "");
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json.tmp-4242-0badf00d"), "half"), "");
    // Here the leftover is itself a link: cleaning up must remove the link and leave its target
    // alone.
    ASSERT_EQ(::symlink(victim.c_str(), dir.file("game_services.json.tmp-7-12345678").c_str()), 0);
    // Contains .tmp- but lacks the number and hex digits that end the other names, so it must be
    // kept.
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("notes.tmp-draft"), "mine"), "");
    // A save that stops like a crash leaves its temporary file; the next start clears it.
    EXPECT_NE(engine::WriteFileAtomic(dir.file("prefs.json"), std::string(500, 'x'),
                                      [](engine::WriteStep, size_t written) {
                                          return written >= 100 ? engine::kStopLikeACrash : 0;
                                      }),
              "");
    // Three are the planted prefs file, the planted link and the file left by the stopped save.
    // The stopped save never replaced prefs.json, which still holds its earlier content.
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(dir.path().string()), 3);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"notes.tmp-draft", "prefs.json", "victim"}));
    EXPECT_EQ(engine::ReadFile(victim), "precious");
    EXPECT_EQ(engine::ReadFile(dir.file("prefs.json")), "{}");
}

TEST(StoredFiles, AnInjectedFullDiskFailsTheSaveAndKeepsTheOldFile) {
    test::TempFolder dir;
    const std::string path = dir.file("prefs.json");
    ASSERT_EQ(engine::WriteFileAtomic(path, "old"), "");
    const std::string err = engine::WriteFileAtomic(
        path, std::string(300, 'n'), [](engine::WriteStep, size_t) { return ENOSPC; });
    // The errno value returned by the hook comes back as its system message in the error text.
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    EXPECT_EQ(engine::ReadFile(path), "old");
    // An ordinary failure removes its own temporary file, unlike the simulated crash, so nothing
    // is left to count.
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(dir.path().string()), 0) << "cleaned up at once";
}

TEST(StoredFiles, KeptCopiesTakeTheNextFreeNumber) {
    test::TempFolder dir;
    const std::string stem = dir.file("prefs.unreadable-");
    EXPECT_EQ(engine::KeepAside(stem, ".json", "one"), stem + "1.json");
    // Empty content is kept as well and takes up a number like any other.
    EXPECT_EQ(engine::KeepAside(stem, ".json", ""), stem + "2.json");
    EXPECT_EQ(engine::ReadFile(stem + "1.json"), "one");
    EXPECT_EQ(engine::ReadFile(stem + "2.json"), "");
    std::string error;
    // The folder does not exist and is not created; the result tests false and the reason goes to
    // the last argument.
    EXPECT_FALSE(engine::KeepAside(dir.file("no/such/"), "", "x", &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
