#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/files.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using test::TempFolder;

TEST(Prefs, DefaultsAndRoundTripThroughTheFile) {
    TempFolder dir;
    {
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
    prefs.SetString("data", std::string(4000, 'x'));
    platform.FailNextSaveAfter(100);
    EXPECT_NE(prefs.Save(), "");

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
        if (entry.path().filename().string().rfind("prefs.unreadable-", 0) == 0)
            kept = engine::ReadFile(entry.path().string()).value_or("") == garbage;
    }
    EXPECT_TRUE(kept);
    ASSERT_FALSE(platform.logLines().empty());
    EXPECT_NE(platform.logLines().back().find("preferences unreadable"), std::string::npos);
}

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
