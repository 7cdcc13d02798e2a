/*
 * Exercises engine::Prefs, a store of ints and strings kept as prefs.json in the platform's data
 * folder. Constructing it loads the file, setters change memory, and Save() writes the file,
 * returning an empty string on success. Most tests damage the file or make saving fail, then look
 * at what is left on disk, in the log and in the toasts. The rule behind them is that stored data
 * is not overwritten unless it was read or a copy was put aside.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "engine/engine.h"
#include "engine/files.h"
#include "platform/headless/headless_platform.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using test::TempFolder;

TEST(Prefs, DefaultsAndRoundTripThroughTheFile) {
    TempFolder dir;
    {
        // The inner scope ends the first store and its platform, so the values checked afterwards
        // can have come only from the file.
        engine::HeadlessPlatform platform;
        platform.UseDataFolder(dir.path().string());
        engine::Prefs prefs(platform);
        EXPECT_EQ(prefs.GetInt("Star", 10), 10);
        EXPECT_FALSE(prefs.HasKey("Star"));
        prefs.SetInt("Star", 7);
        prefs.SetString("data", "{\"a\":\"quoted \\\" text\"}");
        EXPECT_EQ(prefs.Save(), "");
    }
    engine::HeadlessPlatform platform;
    platform.UseDataFolder(dir.path().string());
    engine::Prefs prefs(platform);
    EXPECT_EQ(prefs.GetInt("Star", 10), 7);
    EXPECT_EQ(prefs.GetString("data"), "{\"a\":\"quoted \\\" text\"}");
    EXPECT_EQ(prefs.GetString("Star", "fallback"), "fallback") << "an int is not a string";
}

TEST(Prefs, ACrashWhileWritingLeavesThePreviousFileReadable) {
    TempFolder dir;
    engine::HeadlessPlatform platform;
    platform.UseDataFolder(dir.path().string());
    engine::Prefs prefs(platform);
    prefs.SetInt("Star", 3);
    ASSERT_EQ(prefs.Save(), "");
    // Makes the next save much longer than the 100 bytes after which it is told to fail, so that
    // it breaks off partway.
    prefs.SetString("data", std::string(4000, 'x'));
    platform.FailNextSaveAfter(100);
    EXPECT_NE(prefs.Save(), "");

    // A second platform on the same folder stands for the next start of the program: it must find
    // the 3 saved first and no trace of the longer value.
    engine::HeadlessPlatform reopened;
    reopened.UseDataFolder(dir.path().string());
    engine::Prefs after(reopened);
    EXPECT_EQ(after.GetInt("Star"), 3);
    EXPECT_FALSE(after.HasKey("data"));
}

TEST(Prefs, UnreadableFileIsKeptAsideNotOverwritten) {
    TempFolder dir;
    const std::string garbage = "{\"Star\": 4, broken";
    ASSERT_EQ(engine::WriteFileAtomic((dir.path() / "prefs.json").string(), garbage), "");
    engine::HeadlessPlatform platform;
    platform.UseDataFolder(dir.path().string());
    engine::Prefs prefs(platform);
    EXPECT_FALSE(prefs.HasKey("Star"));
    bool kept = false;
    for (auto& entry : fs::directory_iterator(dir.path())) {
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        // The copy must hold the damaged text byte for byte.
        if (entry.path().filename().string().rfind("prefs.unreadable-", 0) == 0)
            kept = engine::ReadFile(entry.path().string()).value_or("") == garbage;
    }
    EXPECT_TRUE(kept);
    // Stops here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(platform.logLines().empty());
    EXPECT_NE(platform.logLines().back().find("preferences unreadable"), std::string::npos);
}

// Parse takes the text as a whole, so one bad value refuses all of it. Loading a store is more
// lenient: there, as a later test shows, such a value costs only its own key.
TEST(Prefs, ParseRejectsWhatItCannotHold) {
    const std::pair<const char*, bool> cases[] = {
        {"{}", true},
        {"{\"a\":1,\"b\":\"x\"}", true},
        {"[1,2]", false},
        {"{\"a\":1.5}", false},
        {"{\"a\":99999999999}", false},
        {"{\"a\":null}", false},
        {"not json", false},
        {"", false},
    };
    for (auto [text, ok] : cases) {
        SCOPED_TRACE(text);
        auto result = engine::Prefs::Parse(text);
        EXPECT_EQ(std::holds_alternative<std::string>(result), !ok);
    }
}

}  // namespace

namespace {

bool Logged(const engine::HeadlessPlatform& platform, const std::string& part) {
    for (const auto& line : platform.logLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int CountLogged(const engine::HeadlessPlatform& platform, const std::string& part) {
    int n = 0;
    for (const auto& line : platform.logLines()) n += line.find(part) != std::string::npos;
    return n;
}

TEST(Prefs, AFileThatCannotBeReadIsNeverSavedOver) {
    test::TempFolder dir;
    const std::string stored = "{\"Star\":37,\"first\":1}";
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json"), stored), "");
    // Takes away all permissions, so opening the file fails although it exists.
    ASSERT_EQ(::chmod(dir.file("prefs.json").c_str(), 0), 0);
    // The checks run as an ordinary user because root can read a file whatever its mode.
    const int code = test::RunAsOrdinaryUser(dir.path(), [&] {
        engine::HeadlessPlatform platform;
        platform.UseDataFolder(dir.path().string());
        engine::Prefs prefs(platform);
        // Failed checks add up in the returned number, and 0 means that all held. A result of 18,
        // for instance, is 2 + 16: saving was still on and the log did not give the reason.
        int faults = 0;
        faults += prefs.HasKey("Star") ? 1 : 0;  // defaults in memory
        faults += prefs.saving() ? 2 : 0;
        prefs.SetInt("Star", 10);
        faults += prefs.Save().empty() ? 4 : 0;
        // Saves a second time, so that the single log line and single toast checked next also
        // cover a repeated refusal.
        faults += prefs.Save().empty() ? 4 : 0;
        faults += CountLogged(platform, "preferences cannot be read") == 1 ? 0 : 8;
        faults += Logged(platform, "Permission denied") ? 0 : 16;
        faults += platform.toasts().size() == 1 ? 0 : 32;
        return faults;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(engine::ReadFile(dir.file("prefs.json")), stored);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1)
        << "no copy needed, nothing written beside it";
}

TEST(Prefs, AFolderInPlaceOfTheFileIsLeftAlone) {
    test::TempFolder dir;
    // The inner folder makes it possible to see afterwards that the contents were left in place
    // too.
    fs::create_directories(dir.path() / "prefs.json" / "inside");
    engine::HeadlessPlatform platform;
    platform.UseDataFolder(dir.path().string());
    engine::Prefs prefs(platform);
    EXPECT_FALSE(prefs.saving());
    EXPECT_NE(prefs.Save(), "");
    EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.json" / "inside"));
    EXPECT_TRUE(Logged(platform, "is not a regular file"));
    EXPECT_EQ(platform.toasts().size(), 1u);
}

TEST(Prefs, AnEmptyFileIsKeptAsideAndSaid) {
    test::TempFolder dir;
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json"), ""), "");
    engine::HeadlessPlatform platform;
    platform.UseDataFolder(dir.path().string());
    engine::Prefs prefs(platform);
    // An empty file is not taken as a store without keys: it is moved or copied aside like a
    // damaged one, and the player is told.
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.unreadable-1.json"));
    EXPECT_TRUE(Logged(platform, "preferences file is empty; kept as"));
    EXPECT_EQ(platform.toasts().size(), 1u);
    EXPECT_TRUE(prefs.saving()) << "the copy is kept, so the store may be written again";
}

TEST(Prefs, OneUnusableValueFallsBackAloneAndTheFileIsKept) {
    struct Case {
        const char* text;
        const char* logged;  // names the key
    };
    // The values are valid JSON but not a string or an int in range: -2147483649 is one below the
    // smallest 32-bit int, and 18446744073709551615 is the largest unsigned 64-bit number. The
    // other two keys in the text must survive.
    const Case cases[] = {
        {"{\"Star\":{\"n\":37},\"first\":1,\"data\":\"x\"}", "\"Star\" is neither"},
        {"{\"Star\":37.5,\"first\":1,\"data\":\"x\"}", "\"Star\" is neither"},
        {"{\"Star\":18446744073709551615,\"first\":1,\"data\":\"x\"}", "\"Star\" out of range"},
        {"{\"Star\":-2147483649,\"first\":1,\"data\":\"x\"}", "\"Star\" out of range"},
        {"{\"Star\":[37],\"first\":1,\"data\":\"x\"}", "\"Star\" is neither"},
        {"{\"Star\":null,\"first\":1,\"data\":\"x\"}", "\"Star\" is neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempFolder dir;
        ASSERT_EQ(engine::WriteFileAtomic(dir.file("prefs.json"), c.text), "");
        engine::HeadlessPlatform platform;
        platform.UseDataFolder(dir.path().string());
        engine::Prefs prefs(platform);
        EXPECT_FALSE(prefs.HasKey("Star"));
        EXPECT_EQ(prefs.GetInt("first"), 1);
        EXPECT_EQ(prefs.GetString("data"), "x");
        EXPECT_TRUE(Logged(platform, c.logged));
        EXPECT_EQ(engine::ReadFile(dir.file("prefs.unreadable-1.json")), c.text);
        EXPECT_EQ(prefs.Save(), "");
        // Saving after the fallback must not put a second copy aside, as the original text is
        // already kept under number 1.
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.unreadable-2.json"));
    }
}

TEST(Prefs, ASaveThatFailsIsSaidOnceAndTheNextOneWorks) {
    struct Case {
        const char* name;
        int error;
        const char* reason;
    };
    const Case cases[] = {{"full disk", ENOSPC, "No space left on device"},
                          {"input/output error", EIO, "Input/output error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        engine::HeadlessPlatform platform;
        platform.UseDataFolder(dir.path().string());
        engine::Prefs prefs(platform);
        prefs.SetInt("Star", 5);
        ASSERT_EQ(prefs.Save(), "");
        // Taken after the good save, so it can be compared with the file once the failing saves
        // are done.
        const auto before = engine::ReadFile(dir.file("prefs.json"));
        platform.FailSavesWith(c.error);
        prefs.SetInt("Star", 6);
        // Three failures in a row must leave a single line in the log, so that repeated saving on
        // a full disk does not flood it.
        for (int i = 0; i < 3; ++i) EXPECT_NE(prefs.Save(), "");
        EXPECT_EQ(engine::ReadFile(dir.file("prefs.json")), before);
        EXPECT_EQ(CountLogged(platform, c.reason), 1);
        // Zero ends the simulated failure. The 6 set while saving failed is still in memory, so
        // this save writes it without another SetInt.
        platform.FailSavesWith(0);
        EXPECT_EQ(prefs.Save(), "");
        EXPECT_TRUE(Logged(platform, "preferences saved again"));
        engine::HeadlessPlatform reopened;
        reopened.UseDataFolder(dir.path().string());
        EXPECT_EQ(engine::Prefs(reopened).GetInt("Star"), 6);
    }
}

TEST(Prefs, ALargeStoreRoundTrips) {
    // Writing an insertion-ordered object key by key once cost the square of the key count.
    engine::Prefs::Values values;
    // Makes 200000 entries, half of them ints. The quote inside the strings has to be escaped and
    // read back.
    for (int i = 0; i < 100000; ++i) {
        values["k" + std::to_string(i)] = i;
        values["s" + std::to_string(i)] = std::string("v\"") + std::to_string(i);
    }
    const std::string text = engine::Prefs::Serialize(values);
    const auto back = engine::Prefs::Parse(text);
    ASSERT_TRUE(std::holds_alternative<engine::Prefs::Values>(back));
    EXPECT_EQ(std::get<engine::Prefs::Values>(back), values);
    // Writing the parsed values again must give the same text, so the order of keys and the
    // escaping are stable over a round trip.
    EXPECT_EQ(engine::Prefs::Serialize(std::get<engine::Prefs::Values>(back)), text);
}

}  // namespace
